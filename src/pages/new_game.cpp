/*
 * Carries a set-up through the scene's JSON parameters and back, and picks its seed. Modes and
 * levels travel as names; reading parses them and puts the result through game::newGameSetup, as
 * the menu does before writing.
 */
#include "pages/new_game.h"

#include <random>
#include <string>

#include "game/seats.h"

namespace nt::pages {

nlohmann::json newGameParams(const game::GameSetup& setup) {
  nlohmann::json params = {{"resume", false}, {"mode", std::string(game::modeName(setup.mode))}};
  if (setup.computerJack) params["jack"] = std::string(game::players::levelName(*setup.computerJack));
  if (setup.computerDetectives)
    params["detectives"] = std::string(game::players::levelName(*setup.computerDetectives));
  // Left out when people play both sides; reading then gives 0.
  if (setup.computerPlays()) params["seed"] = setup.seed;
  return params;
}

game::GameSetup setupOfParams(const nlohmann::json& params) {
  if (!params.is_object()) return {};
  auto text = [&](const char* key) {
    auto it = params.find(key);
    return it != params.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  game::Seats seats;
  seats.jack = game::players::parseLevel(text("jack"));
  seats.detectives = game::players::parseLevel(text("detectives"));
  auto seed = params.find("seed");
  // A seed that is negative or fractional counts as 0; one past 32 bits keeps its low 32, so
  // 4294967297 gives 1.
  const std::uint32_t s =
      seed != params.end() && seed->is_number_unsigned() ? static_cast<std::uint32_t>(seed->get<std::uint64_t>()) : 0;
  return game::newGameSetup(seats, game::parseMode(text("mode")).value_or(game::GameMode::Open), s);
}

std::uint32_t newGameSeed(std::optional<std::uint32_t> fixed) {
  if (fixed) return *fixed;
  std::random_device device;
  return static_cast<std::uint32_t>(device());
}

}  // namespace nt::pages
