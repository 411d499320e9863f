#pragma once
// What a player chose for the last new game, kept for the next one in a small
// file of its own in the documents folder ("settings.json", written
// atomically as the saved games are). Unlike the saved games it carries no
// version in its name: a choice of how to play outlives an update.
#include <string>

#include "framework/json_store.h"
#include "game/game_mode.h"
#include "game/seats.h"

namespace nt::pages {

inline constexpr const char* kSettingsFileName = "settings.json";

struct GameSettings {
  game::GameMode mode = game::GameMode::Open;
  // The detectives' "where could Jack be?" aid in Hidden Jack: off unless
  // chosen, as it makes the game easier for them. Written only when on, so
  // a file from before it existed reads the same.
  bool possibleAid = false;
  // Who played each side ("jack", "detectives": the computer's level),
  // written only where the computer played: a file without them reads as
  // people on both sides.
  game::Seats seats;
};

struct LoadedSettings {
  GameSettings settings;  // the defaults when the file cannot be used
  std::string problem;    // why the file was not used; empty when it was, or when there is none
};

// Never throws: a missing, damaged or hand-edited file gives the defaults
// (and the reason), and is left as it is on disk.
LoadedSettings loadGameSettings(const JsonStore& store);
JsonSave saveGameSettings(const JsonStore& store, const GameSettings& settings);

}  // namespace nt::pages
