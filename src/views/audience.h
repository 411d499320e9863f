#pragma once
// Who may look at the board screen at a moment: everyone (an open board, the
// game over, the replay, or Jack's own turn once the device is his), or the
// detectives only, when nothing of Jack's secret may be drawn. The hand-over
// (cover/hand_over.h) decides it; the map, the HUD and the movement sheet
// draw accordingly.
namespace nt::views {

enum class Audience { Everyone, Detectives };

}  // namespace nt::views
