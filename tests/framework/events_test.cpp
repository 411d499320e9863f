// Named events: synchronous, in registration order, stable while listeners
// add and remove others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/event_target.h"

namespace {

using nt::Event;
using nt::EventTarget;

// The listener for "other" is registered between the two for "ping", so a dispatch that ignored
// the name would put an extra entry between "a1" and "b1".
TEST(Events, DeliveredSynchronouslyInRegistrationOrder) {
  EventTarget target;
  std::vector<std::string> seen;
  target.addEventListener("ping", [&](const Event& e) { seen.push_back("a" + e["n"].dump()); });
  target.addEventListener("other", [&](const Event&) { seen.push_back("other"); });
  target.addEventListener("ping", [&](const Event& e) { seen.push_back("b" + e["n"].dump()); });
  target.dispatchEvent(Event("ping", {{"n", 1}}));
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1"}));  // all of it before dispatch returns
  target.dispatchEvent(Event("ping", {{"n", 2}}));
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(Events, ListenersAddedOrRemovedDuringADispatch) {
  EventTarget target;
  std::vector<std::string> seen;
  nt::ListenerId third = 0;
  // The id in `third` is captured by reference because it is assigned after this listener is
  // registered; a copy would still hold 0.
  target.addEventListener("go", [&](const Event&) {
    seen.push_back("first");
    target.addEventListener("go", [&](const Event&) { seen.push_back("late"); });
    target.removeEventListener(third);
  });
  target.addEventListener("go", [&](const Event&) { seen.push_back("second"); });
  third = target.addEventListener("go", [&](const Event&) { seen.push_back("third"); });

  target.dispatchEvent(Event("go"));
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
  seen.clear();
  target.dispatchEvent(Event("go"));
  // The first listener has run again and added another "late", yet one entry is seen: a listener
  // added during a dispatch waits for the next one.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "late"}));
  // The id was already removed during the first dispatch, so a repeated removal answers false.
  EXPECT_FALSE(target.removeEventListener(third));
}

// The listener is removed while its own call is running, so its captures must stay usable until it
// returns.
TEST(Events, AListenerThatRemovesItselfRunsOnce) {
  EventTarget target;
  int runs = 0;
  nt::ListenerId self = 0;
  self = target.addEventListener("once", [&](const Event&) {
    ++runs;
    target.removeEventListener(self);
  });
  target.dispatchEvent(Event("once"));
  target.dispatchEvent(Event("once"));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(target.listenerCount("once"), 0u);
}

// The first listener deletes the target while dispatchEvent is still running on it. After that
// call returns, dispatch may not touch the target's members or go on to the second listener, so
// `later` stays 0.
TEST(Events, ATargetDestroyedByItsListenerCallsNoMoreOfThem) {
  auto target = std::make_unique<EventTarget>();
  int later = 0;
  target->addEventListener("bye", [&](const Event&) { target.reset(); });
  target->addEventListener("bye", [&](const Event&) { ++later; });
  EventTarget* raw = target.get();
  raw->dispatchEvent(Event("bye"));
  EXPECT_EQ(target, nullptr);
  EXPECT_EQ(later, 0);
}

}  // namespace
