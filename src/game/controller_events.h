#pragma once
// The one way the controller's events leave it: each goes to the --events
// trace first and then to its listeners, in the order they connected, so the
// trace lists events in the order they were sent even when a listener
// answers with events of its own.
#include <string_view>

#include "framework/traced_event.h"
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
            RedoTap, SetFocus, CatchUpEnded, MarkSearched, SearchAnswer, PieceTravels, PieceFades, PieceReturns,
            PiecesParked, LandRunningMoves>;

// An event is in the --events trace unless it says `traced = false`.
template <class E>
constexpr bool traced() {
  if constexpr (requires { E::traced; }) return E::traced;
  else return true;
}

class EventSender {
 public:
  explicit EventSender(Runtime& runtime) : runtime_(runtime) {}

  template <class E>
  void send(const E& event) {
    if constexpr (traced<E>())
      if (runtime_.tracing()) runtime_.traceEvent(tracedEvent(event));
    signals_.emit(event);
  }
  // To the listeners only, this once: an event of a type that is traced
  // where the open board's trace never carried it, which keeps its lines.
  template <class E>
  void sendUntraced(const E& event) {
    signals_.emit(event);
  }

  template <class E>
  [[nodiscard]] Connection on(std::function<void(const E&)> handler) {
    return signals_.on<E>(std::move(handler));
  }
  template <class E>
  std::size_t listenerCount() const {
    return signals_.handlerCount<E>();
  }

 private:
  Runtime& runtime_;
  ControllerSignals signals_;
};

}  // namespace nt::game
