/*
 * Reads and writes the last new game's choices as one JSON object. Loading checks the keys one by
 * one, a missing key keeping its default, and stops at the first bad value with a reason and
 * default settings, so a caller never gets a half-read mix. Saving builds the object afresh from
 * the settings it is given.
 */
#include "pages/game_settings.h"

namespace nt::pages {

LoadedSettings loadGameSettings(const JsonStore& store) {
  LoadedSettings out;
  const JsonLoad loaded = store.load(kSettingsFileName);
  if (!loaded) {
    out.problem = loaded.reason;
    return out;
  }
  const nlohmann::json& j = *loaded.value;
  if (!j.is_object()) {
    out.problem = "the settings are not an object";
    return out;
  }
  if (auto it = j.find("mode"); it != j.end()) {
    const auto mode = it->is_string() ? game::parseMode(it->get<std::string>()) : std::nullopt;
    if (!mode) {
      out.problem = "\"mode\" is neither \"hidden\" nor \"open\"";
      return out;
    }
    out.settings.mode = *mode;
  }
  if (auto it = j.find("possibleAid"); it != j.end()) {
    if (!it->is_boolean()) {
      // The mode is already stored by now, so it is reset too: "hidden" with a `possibleAid` of 1
      // gives an open game, not a hidden one.
      out.settings = {};
      out.problem = "\"possibleAid\" is neither true nor false";
      return out;
    }
    out.settings.possibleAid = it->get<bool>();
  }
  for (const char* key : {"jack", "detectives"}) {
    auto it = j.find(key);
    if (it == j.end()) continue;
    const auto level = it->is_string() ? game::players::parseLevel(it->get<std::string>()) : std::nullopt;
    if (!level) {
      out.settings = {};
      out.problem = std::string("\"") + key + "\" is not a computer's level";
      return out;
    }
    (std::string_view(key) == "jack" ? out.settings.seats.jack : out.settings.seats.detectives) = level;
  }
  // What New Game never makes was made by hand: not guessed at.
  const game::Seats& seats = out.settings.seats;
  // Checked last because it weighs both seats against the mode.
  if (game::breaksRules(seats) || !game::offers(seats, out.settings.mode)) {
    out.settings = {};
    out.problem = "the computer plays one side, and only with Hidden Jack";
  }
  return out;
}

// Nothing is merged from the file on disk: a caller changing one choice must load the rest first,
// as the menu does to keep `possibleAid`.
JsonSave saveGameSettings(const JsonStore& store, const GameSettings& settings) {
  nlohmann::json j = {{"mode", std::string(game::modeName(settings.mode))}};
  if (settings.possibleAid) j["possibleAid"] = true;
  if (settings.seats.jack) j["jack"] = std::string(game::players::levelName(*settings.seats.jack));
  if (settings.seats.detectives) j["detectives"] = std::string(game::players::levelName(*settings.seats.detectives));
  return store.save(kSettingsFileName, j);
}

}  // namespace nt::pages
