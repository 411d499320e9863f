#pragma once
// The one way the controller's events leave it: each goes to the --events
// trace first and then to its listeners, in the order they connected, so the
// trace lists events in the order they were sent even when a listener
// answers with events of its own.
#include <string_view>

#include "framework/event_target.h"
#include "framework/runtime.h"
#include "framework/signal.h"
#include "game/controller_event_types.h"
#include "game/event_log.h"
#include "game/game_history.h"

namespace nt::game {

using ControllerSignals =
    Signals<EnableAlley, EnableAutoPlay, EnableCarriage, EnableDetective, EnableReplay, EnableRewind, LockCarriage,
            SetAlleyCount, SetCarriageCount, SetHideout, SetMoveCount, SetNight, ToggleAlley, ToggleCarriage,
            ToggleCurrentPlayer, ToggleDetective, ToggleEndTurn, ToggleHideoutSelect, ToggleTokens, ToggleUndo,
            EnableHideout, EnableOverlay, ToggleActionOverlay, ToggleArrestOverlay, ToggleEndGameOverlay,
            ToggleMovementSheet, ToggleRound, UpdateMoveTrack, PreloadReplay, ResumeGame, PlaceToken, UndoToken,
            RedoTap, SetFocus>;

class EventSender {
 public:
  EventSender(Runtime& runtime, EventTarget& target) : runtime_(runtime), target_(target) {}

  template <class E>
  void send(const E& event) {
    Event traced = tracedEvent(event);
    runtime_.traceEvent(traced);
    signals_.emit(event);
    traced.object = legacyObject(event);
    target_.dispatchEvent(traced);
  }
  // An event an undo record names: "enableCarriage", "enableAlley" or "lockCarriage".
  void sendNamed(std::string_view name, bool enabled);

  template <class E>
  [[nodiscard]] Connection on(std::function<void(const E&)> handler) {
    return signals_.on<E>(std::move(handler));
  }

 private:
  template <class E>
  static std::any legacyObject(const E&) {
    return {};
  }
  static std::any legacyObject(const SetFocus& e) { return e.marker; }
  static std::any legacyObject(const PreloadReplay& e) { return &e.history; }
  static std::any legacyObject(const ResumeGame& e) { return &e.history; }

  Runtime& runtime_;
  EventTarget& target_;
  ControllerSignals signals_;
};

}  // namespace nt::game
