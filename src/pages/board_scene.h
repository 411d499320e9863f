#pragma once
// The two board scenes: the game board "mainboard" and the replay board
// "replay". Each builds its markers, its controller and its views in a fixed
// order, so every view listens before the controller is set going.
#include <optional>
#include <string>

#include "game/spot_set.h"
#include "pages/pages.h"
#include "views/audience.h"

namespace nt::game {
class Controller;
}

namespace nt::pages {

std::unique_ptr<Scene> makeGameBoard(const PageContext& context);
std::unique_ptr<Scene> makeReplayBoard(const PageContext& context);

// The controller of a board scene, null for any other scene: for tests that
// watch a game played through the real scenes.
game::Controller* boardController(Scene* scene);

// Whether the scene is the game board with a game still to play (not its
// replay, not a game over): while it is, a phone's screen is kept awake.
bool gameInPlay(Scene* scene);

// What the board scene shows over the game: "jack", "detectives" or
// "catchUp" for the cover that lies over the board, none when it shows.
std::optional<std::string> boardCover(Scene* scene);
// What the "where could Jack be?" aid shows now; none while it shows nothing.
struct BoardAid {
  game::SpotSet locations;
  game::SpotSet hideouts;
};
std::optional<BoardAid> boardAid(Scene* scene);
// Who the game board draws for now; none off the game board.
std::optional<views::Audience> boardAudience(Scene* scene);

}  // namespace nt::pages
