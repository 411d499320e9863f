#include "game/move_track.h"

namespace nt::game {

bool MoveTrack::write(const TrackWrite& w) {
  if (w.night < 1 || w.night > kRows || w.turn < 1 || w.turn > kColumns) return false;
  TrackCell& c = cells_[static_cast<std::size_t>(w.night - 1)][static_cast<std::size_t>(w.turn - 1)];
  c.spot = w.spot;
  if (w.token != TrackToken::None) c.token = w.token;
  if (!w.spot) c.token = TrackToken::None;
  return true;
}

std::vector<TrackWrite> moveTrackOf(const GameHistory& history) {
  std::vector<TrackWrite> writes;
  for (const auto& night : history.nights()) {
    for (const auto& slot : night) {
      // A carriage lets Jack make a second move in his turn, recorded under
      // the move count of the turn like the first; in play that second
      // move's arrival lifts the count, so its spot stands in the next cell,
      // without a mark (the carriage's mark, when it was taken before the
      // first move, reaches over both cells).
      if (slot.size() < 2) continue;  // a lone record was never a whole move
      int movesThisTurn = 0;
      for (const auto& record : slot) {
        const auto& a = record.action;
        if (record.kind == RecordKind::ToggleCurrentPlayer) movesThisTurn = 0;
        if (record.kind != RecordKind::SpotTap || a.currentPlayer != "jack") continue;
        const bool carriage = a.carriageTokenInplay != 0;
        const bool secondMove = carriage && movesThisTurn > 0;
        ++movesThisTurn;
        if (secondMove) {
          writes.push_back({a.spot, a.moveCount + 1, a.nightCount, TrackToken::None});
          continue;
        }
        writes.push_back({a.spot, a.moveCount, a.nightCount,
                          carriage ? TrackToken::Carriage : a.alleyTokenInplay ? TrackToken::Alley : TrackToken::None});
      }
    }
  }
  return writes;
}

}  // namespace nt::game
