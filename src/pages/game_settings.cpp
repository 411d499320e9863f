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
      out.settings = {};
      out.problem = "\"possibleAid\" is neither true nor false";
      return out;
    }
    out.settings.possibleAid = it->get<bool>();
  }
  return out;
}

JsonSave saveGameSettings(const JsonStore& store, const GameSettings& settings) {
  nlohmann::json j = {{"mode", std::string(game::modeName(settings.mode))}};
  if (settings.possibleAid) j["possibleAid"] = true;
  return store.save(kSettingsFileName, j);
}

}  // namespace nt::pages
