/*
 * Holds one trail count per night and narrows the hideout to the spots on which all the nights
 * that ended there could have ended. The constructor runs an update on an empty view, so the
 * queries have an answer before the first real one.
 */
#include "game/knowledge/knowledge.h"

namespace nt::game::knowledge {

Knowledge::Knowledge(const RouteFinder& routes) : routes_(routes) { update(PublicView{}); }

void Knowledge::update(const PublicView& view) {
  nights_.resize(view.nights.size());
  seen_.resize(view.nights.size());
  for (std::size_t i = 0; i < view.nights.size(); ++i) {
    // The null test matters for an entry the resize has just added: its blank PublicNight equals a
    // night with no facts yet, which would otherwise be skipped and stay null.
    if (nights_[i] && seen_[i] == view.nights[i]) continue;
    seen_[i] = view.nights[i];
    nights_[i] = std::make_unique<NightTrails>(routes_, seen_[i]);
  }
  hideouts_.clear();
  for (int b = 1; b <= routes_.graph().jackCount(); ++b) hideouts_.set(b);
  // The nights are independent given the hideout, so it is one that each
  // night ended in the hideout can have ended on.
  for (std::size_t i = 0; i < nights_.size(); ++i)
    if (seen_[i].endedAtHideout) hideouts_ &= nights_[i]->possibleNow();
}

SpotSet Knowledge::possibleNow() const { return nights_.empty() ? SpotSet{} : nights_.back()->possibleNow(); }

std::optional<std::vector<int>> Knowledge::sampleTrail(std::mt19937_64& rng) const {
  if (nights_.empty()) return std::nullopt;
  return nights_.back()->sampleTrail(rng);
}

std::string Knowledge::problem() const {
  for (std::size_t i = 0; i < nights_.size(); ++i)
    if (!nights_[i]->problem().empty()) return "night " + std::to_string(i + 1) + ": " + nights_[i]->problem();
  return {};
}

}  // namespace nt::game::knowledge
