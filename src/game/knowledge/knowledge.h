#pragma once
// What the detectives can know of Jack over a whole game, from the public
// view alone: where he can be after every move of each night, where his
// hideout can be (every night he entered it ended on it), and trails drawn
// at random among those that fit, for the computer players. Each night is
// worked out again only when what was seen of it changed.
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "game/knowledge/night_trails.h"
#include "game/knowledge/public_view.h"
#include "game/routes.h"
#include "game/spot_set.h"

namespace nt::game::knowledge {

class Knowledge {
 public:
  explicit Knowledge(const RouteFinder& routes);

  void update(const PublicView& view);

  int nights() const { return static_cast<int>(nights_.size()); }
  // Night 1..nights().
  const NightTrails& night(int n) const { return *nights_[static_cast<std::size_t>(n - 1)]; }
  // Where he can be now: empty before the hideout, while he is off the
  // board, and when nothing fits.
  SpotSet possibleNow() const;
  // Every spot but those ruled out by a night that ended in the hideout.
  const SpotSet& possibleHideouts() const { return hideouts_; }
  // A trail of the current night drawn among those that fit.
  std::optional<std::vector<int>> sampleTrail(std::mt19937_64& rng) const;
  // Why a night was refused, empty when none was.
  std::string problem() const;

 private:
  const RouteFinder& routes_;
  std::vector<PublicNight> seen_;
  std::vector<std::unique_ptr<NightTrails>> nights_;
  SpotSet hideouts_;
};

}  // namespace nt::game::knowledge
