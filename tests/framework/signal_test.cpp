// Typed signals: synchronous and in connection order; a handler lives as long
// as its connection, and neither a dropped connection nor a dropped signal
// leaves anything behind.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/signal.h"

namespace {

using nt::Connection;
using nt::Connections;
using nt::Signal;
using nt::Signals;

// Exercises typed signals, whose handlers stay subscribed only while the Connection returned by
// connect is alive. Handlers write to locals captured by reference, and the checks can follow emit
// directly because delivery is synchronous. Connections are therefore kept in variables: a
// discarded one would drop its handler at once. Some tests change the set of handlers, or destroy
// the signal itself, from inside an emission. The last one routes two event types through Signals
// and holds both handlers in one Connections.
struct Ping {
  int n = 0;
};
struct Pong {
  std::string text;
};

TEST(Signal, DeliversSynchronouslyInConnectionOrder) {
  Signal<Ping> signal;
  std::vector<std::string> seen;
  const auto a = signal.connect([&](const Ping& p) { seen.push_back("a" + std::to_string(p.n)); });
  const auto b = signal.connect([&](const Ping& p) { seen.push_back("b" + std::to_string(p.n)); });
  signal.emit({1});
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1"}));  // all of it before emit returns
  signal.emit({2});
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(Signal, AHandlerLivesAsLongAsItsConnection) {
  Signal<Ping> signal;
  int heard = 0;
  {
    const auto c = signal.connect([&](const Ping&) { ++heard; });
    signal.emit({});
    EXPECT_TRUE(c.connected());
  }
  signal.emit({});
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(signal.handlerCount(), 0u);

  // Moving hands the handler on; the moved-from connection drops nothing.
  std::optional<Connection> first(signal.connect([&](const Ping&) { ++heard; }));
  Connection kept = std::move(*first);
  // The optional still holds the moved-from Connection, so this really runs its destructor, which
  // must not unsubscribe the handler now owned by kept.
  first.reset();
  signal.emit({});
  EXPECT_EQ(heard, 2);
  EXPECT_TRUE(kept.connected());

  // Assigning over a connection drops the handler it held.
  int other = 0;
  kept = signal.connect([&](const Ping&) { ++other; });
  signal.emit({});
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(other, 1);
  kept.disconnect();
  EXPECT_FALSE(kept.connected());
  signal.emit({});
  EXPECT_EQ(other, 1);
}

TEST(Signal, HandlersConnectedOrDroppedDuringAnEmission) {
  Signal<Ping> signal;
  std::vector<std::string> seen;
  // Optionals, so that the first handler can drop one connection and create the other while it
  // runs.
  std::optional<Connection> late, third;
  const auto first = signal.connect([&](const Ping&) {
    seen.push_back("first");
    third.reset();  // dropped before its turn in this emission
    // Without the guard the second emission would connect a replacement for late, and the new
    // handler would have to wait for yet another emission.
    if (!late) late.emplace(signal.connect([&](const Ping&) { seen.push_back("late"); }));
  });
  third.emplace(signal.connect([&](const Ping&) { seen.push_back("third"); }));
  signal.emit({});
  EXPECT_EQ(seen, std::vector<std::string>{"first"}) << "a handler connected meanwhile waits for the next one";
  // Second time round, third is gone and late is connected, so this adds "first" and then "late"
  // to the "first" already there.
  signal.emit({});
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(Signal, AHandlerThatDestroysTheSignalEndsTheEmission) {
  // Held by pointer so that a handler can destroy the signal in the middle of its own emission.
  auto signal = std::make_unique<Signal<Ping>>();
  std::vector<std::string> seen;
  const auto a = signal->connect([&](const Ping&) {
    seen.push_back("a");
    // emit is still on the stack here. It must notice that its signal is gone and return without
    // reaching b, and both connections must then report themselves disconnected.
    signal.reset();
  });
  const auto b = signal->connect([&](const Ping&) { seen.push_back("b"); });
  signal->emit({});
  EXPECT_EQ(seen, std::vector<std::string>{"a"});
  EXPECT_FALSE(a.connected());
  EXPECT_FALSE(b.connected());
}

TEST(Signal, AConnectionMayOutliveItsSignal) {
  Connection c;
  {
    Signal<Ping> signal;
    // Moves the connection into a variable of the outer scope, so that the signal dies first.
    c = signal.connect([](const Ping&) {});
    EXPECT_TRUE(c.connected());
  }
  EXPECT_FALSE(c.connected());
  c.disconnect();  // nothing left to touch
}

TEST(Signals, EachEventTypeHasItsOwnHandlers) {
  Signals<Ping, Pong> signals;
  std::vector<std::string> seen;
  Connections held;
  // Adding to held takes over the connection; its lifetime now ends with held or with clear.
  held += signals.on<Ping>([&](const Ping& p) { seen.push_back("ping " + std::to_string(p.n)); });
  held += signals.on<Pong>([&](const Pong& p) { seen.push_back("pong " + p.text); });
  // The type of the argument picks the handlers, so Ping never reaches the Pong handler.
  signals.emit(Ping{3});
  signals.emit(Pong{"x"});
  EXPECT_EQ(seen, (std::vector<std::string>{"ping 3", "pong x"}));
  EXPECT_EQ(signals.handlerCount<Ping>(), 1u);

  held.clear();  // all of them go together
  signals.emit(Ping{4});
  signals.emit(Pong{"y"});
  EXPECT_EQ(seen.size(), 2u);
  // Counts cannot be negative, so a zero sum means both are zero.
  EXPECT_EQ(signals.handlerCount<Ping>() + signals.handlerCount<Pong>(), 0u);
}

}  // namespace
