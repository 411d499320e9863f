#pragma once
// The public view of a recorded game, read from its records: what the
// detectives saw, up to a point of the game. Only what was public is read:
// that Jack moved and with which token, never where to (nor where the
// carriage move began, nor the hideout before he entered it); the crimes,
// the detectives' crossings and the searches' findings. So what is built
// on it, the aid that shades where he could be, cannot depend on his
// secret, and the live game and its replay read the same facts the same way.
#include <optional>

#include "game/game_history.h"
#include "game/knowledge/public_view.h"

namespace nt::game::knowledge {

// The view of the records before `end` (all of them without it), with
// `nightsBegun` nights in it (the game's night: one that has begun shows
// even before its first record).
PublicView recordedView(const GameHistory& history, int nightsBegun, std::optional<RecordRef> end = std::nullopt);

// The move slots of each night's moves as the view counts them: [night -
// 1][k] is the slot of the record that put him on the board (k = 0, his
// crime) or made his k-th move. For the sheet's cells.
using StepSlots = std::vector<std::vector<int>>;
StepSlots recordedStepSlots(const GameHistory& history, int nightsBegun, std::optional<RecordRef> end = std::nullopt);

}  // namespace nt::game::knowledge
