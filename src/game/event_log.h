#pragma once
// The --events log: every controller event as one JSON object on one line,
// its name first under "event", then its fields in alphabetical order. This
// is the one place where each event's fields are written: a Marker as "jack"
// or the detective's number, a recorded game as the text "history", a
// missing spot as "", no token as false.
#include <string>

#include <nlohmann/json.hpp>

#include "framework/traced_event.h"
#include "game/controller_event_types.h"

namespace nt::game {

nlohmann::json logFields(const EnableAlley& e);
nlohmann::json logFields(const EnableAutoPlay& e);
nlohmann::json logFields(const EnableCarriage& e);
nlohmann::json logFields(const EnableDetective& e);
nlohmann::json logFields(const EnableReplay& e);
nlohmann::json logFields(const EnableRewind& e);
nlohmann::json logFields(const LockCarriage& e);
nlohmann::json logFields(const SetAlleyCount& e);
nlohmann::json logFields(const SetCarriageCount& e);
nlohmann::json logFields(const SetHideout& e);
nlohmann::json logFields(const SetMoveCount& e);
nlohmann::json logFields(const SetNight& e);
nlohmann::json logFields(const ToggleAlley& e);
nlohmann::json logFields(const ToggleCarriage& e);
nlohmann::json logFields(const ToggleCurrentPlayer& e);
nlohmann::json logFields(const ToggleDetective& e);
nlohmann::json logFields(const ToggleEndTurn& e);
nlohmann::json logFields(const ToggleHideoutSelect& e);
nlohmann::json logFields(const ToggleTokens& e);
nlohmann::json logFields(const ToggleUndo& e);
nlohmann::json logFields(const EnableHideout& e);
nlohmann::json logFields(const EnableOverlay& e);
nlohmann::json logFields(const ToggleActionOverlay& e);
nlohmann::json logFields(const ToggleArrestOverlay& e);
nlohmann::json logFields(const ToggleEndGameOverlay& e);
nlohmann::json logFields(const ToggleMovementSheet& e);
nlohmann::json logFields(const ToggleRound& e);
nlohmann::json logFields(const UpdateMoveTrack& e);
nlohmann::json logFields(const PreloadReplay& e);
nlohmann::json logFields(const ResumeGame& e);
nlohmann::json logFields(const PlaceToken& e);
nlohmann::json logFields(const UndoToken& e);
nlohmann::json logFields(const RedoTap& e);
nlohmann::json logFields(const SetFocus& e);
nlohmann::json logFields(const CatchUpEnded& e);  // for tests that listen by name; not traced
nlohmann::json logFields(const MarkSearched& e);
nlohmann::json logFields(const SearchAnswer& e);
// Not traced; written for tests that listen by name.
nlohmann::json logFields(const PieceTravels& e);
nlohmann::json logFields(const PieceFades& e);
nlohmann::json logFields(const PieceReturns& e);
nlohmann::json logFields(const PiecesParked& e);
nlohmann::json logFields(const LandRunningMoves& e);

// The event as the trace carries it: its name and its logged fields.
template <class E>
Event tracedEvent(const E& e) {
  return Event(std::string(E::name), logFields(e));
}

nlohmann::ordered_json eventLogObject(const Event& event);
std::string eventLogLine(const Event& event);  // without the line break
template <class E>
std::string eventLogLine(const E& e) {
  return eventLogLine(tracedEvent(e));
}

}  // namespace nt::game
