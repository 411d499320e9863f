/*
 * Maps each controller event to the JSON fields its log line shows, with one logFields overload
 * per event type, so the argument's type alone picks the writer. tracedEvent, in the header, pairs
 * that object with the event's name; eventLogObject flattens the pair into one object and
 * eventLogLine dumps it as text. The functions keep no state and can be called in any order.
 * nlohmann's plain json sorts its keys, so the order of fields inside an initializer here does not
 * reach the output.
 */
#include "game/event_log.h"

namespace nt::game {

using nlohmann::json;

namespace {
// The outer braces hold a list of key and value pairs, which nlohmann reads as an object; with one
// level fewer the result would be the array ["enabled", true].
json enabled(bool on) { return {{"enabled", on}}; }
json toggle(bool on) { return {{"toggle", on}}; }
json count(int n) { return {{"count", n}}; }
json history() { return {{"history", "history"}}; }
}  // namespace

json logFields(const EnableAlley& e) { return enabled(e.enabled); }
json logFields(const EnableAutoPlay& e) { return enabled(e.enabled); }
json logFields(const EnableCarriage& e) { return enabled(e.enabled); }
json logFields(const EnableDetective& e) { return {{"target", e.detective}, {"enabled", e.enabled}}; }
json logFields(const EnableReplay& e) { return enabled(e.enabled); }
json logFields(const EnableRewind& e) { return enabled(e.enabled); }
json logFields(const LockCarriage& e) { return enabled(e.enabled); }
json logFields(const SetAlleyCount& e) { return count(e.count); }
json logFields(const SetCarriageCount& e) { return count(e.count); }
json logFields(const SetHideout& e) { return {{"hideout", e.hideout}}; }
json logFields(const SetMoveCount& e) { return count(e.count); }
json logFields(const SetNight& e) { return {{"night", e.night}}; }
json logFields(const ToggleAlley& e) { return enabled(e.enabled); }
json logFields(const ToggleCarriage& e) { return enabled(e.enabled); }
json logFields(const ToggleCurrentPlayer& e) { return {{"isJack", e.isJack}}; }
json logFields(const ToggleDetective& e) { return {{"target", e.detective}}; }
json logFields(const ToggleEndTurn& e) { return enabled(e.enabled); }
json logFields(const ToggleHideoutSelect& e) { return enabled(e.enabled); }
json logFields(const ToggleTokens& e) { return enabled(e.enabled); }
json logFields(const ToggleUndo& e) { return enabled(e.enabled); }
json logFields(const EnableHideout& e) { return enabled(e.enabled); }
json logFields(const EnableOverlay& e) {
  return {{"enabled", e.enabled}, {"current_player", sideName(e.currentPlayer)}};
}
json logFields(const ToggleActionOverlay& e) { return enabled(e.enabled); }
json logFields(const ToggleArrestOverlay& e) { return enabled(e.enabled); }
json logFields(const ToggleEndGameOverlay& e) { return toggle(e.toggle); }
json logFields(const ToggleMovementSheet& e) { return toggle(e.toggle); }
json logFields(const ToggleRound& e) { return {{"winner", sideName(e.winner)}}; }
json logFields(const UpdateMoveTrack& e) {
  json token = false;
  if (e.token == TrackToken::Carriage) token = "carriage";
  if (e.token == TrackToken::Alley) token = "alley";
  // Both branches are wrapped in json because a number and a text have no common type for the
  // conditional.
  return {{"spot", e.spot ? json(*e.spot) : json("")}, {"turn", e.turn}, {"night", e.night}, {"token", token}};
}
json logFields(const PreloadReplay&) { return history(); }
json logFields(const ResumeGame&) { return history(); }
json logFields(const PlaceToken& e) {
  // The id is the text "all" here but the event's spot below, so a reader has to look at the type
  // first.
  if (!e.token) return {{"target", {{"type", "clear"}, {"id", "all"}}}};
  return {{"target", {{"id", e.spot}, {"type", tokenName(*e.token)}}}};
}
json logFields(const UndoToken& e) { return {{"target", {{"id", e.spot}}}}; }
json logFields(const RedoTap& e) { return {{"token", sideName(e.side)}, {"spot", e.spot}}; }
// An explicit empty object, since a default-constructed json is null.
json logFields(const CatchUpEnded&) { return json::object(); }
namespace {
json piece(const PieceId& p) { return p.detective ? json(*p.detective) : json("jack"); }
json point(const Point& p) { return {{"x", p.x}, {"y", p.y}}; }
}  // namespace

json logFields(const SetFocus& e) { return {{"target", piece(e.piece)}}; }
json logFields(const PieceTravels& e) {
  // Started as an array so that a path without points is logged as [] and not as null.
  json points = json::array();
  for (const Point& p : e.points) points.push_back(point(p));
  return {{"target", piece(e.piece)}, {"points", points}, {"atOnce", e.atOnce}};
}
json logFields(const PieceFades& e) {
  // The value for every reason not tested below, so a new Why needs a line of its own.
  const char* why = "entersPlay";
  if (e.why == PieceFades::Why::TurnBegins) why = "turnBegins";
  if (e.why == PieceFades::Why::TurnEnds) why = "turnEnds";
  if (e.why == PieceFades::Why::LeavesPlay) why = "leavesPlay";
  return {{"target", piece(e.piece)}, {"why", why}};
}
json logFields(const PieceReturns& e) {
  return {{"target", piece(e.piece)}, {"to", e.to ? point(*e.to) : json("parked")}};
}
json logFields(const PiecesParked&) { return json::object(); }
json logFields(const LandRunningMoves&) { return json::object(); }

json logFields(const MarkSearched& e) { return {{"spot", e.spot}, {"searched", e.searched}}; }
json logFields(const SearchAnswer& e) {
  const char* answer = "no_clue";
  if (e.answer == SearchAnswer::Answer::ClueFound) answer = "clue_found";
  if (e.answer == SearchAnswer::Answer::NoOneHere) answer = "no_one_here";
  return {{"answer", answer}, {"spot", e.spot}};
}

nlohmann::ordered_json eventLogObject(const Event& event) {
  // ordered_json keeps insertion order, which puts "event" first; the sorted fields follow, for
  // UpdateMoveTrack night, spot, token, turn. A field itself called "event" would overwrite the
  // name.
  nlohmann::ordered_json line;
  line["event"] = event.name;
  for (auto it = event.fields.begin(); it != event.fields.end(); ++it) line[it.key()] = it.value();
  return line;
}

// dump() without an indent adds no line breaks and escapes those inside texts, so one event stays
// on one line. It throws on text that is not valid UTF-8.
std::string eventLogLine(const Event& event) { return eventLogObject(event).dump(); }

}  // namespace nt::game
