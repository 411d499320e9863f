/*
 * Builds the night's trails as a layered graph, where layer k holds the distinct keys a trail can
 * have after k moves. The constructor spreads the searches over the moves they constrain, expands
 * keys forward from the last crime, then counts completions backward along the same edges. The
 * public queries read the finished layers: a spot is possible when one of its keys has a count
 * above zero, and a draw uses the counts as weights. A night out of play, or refused before the
 * forward pass, leaves the layers empty.
 */
#include "game/knowledge/night_trails.h"

#include <algorithm>

namespace nt::game::knowledge {

namespace {

// Spot and origin get eight bits each, so both must stay below 256. Spot 5, origin 3 and clue bit
// 1 pack to 5 + 768 + 131072 = 131845.
constexpr int kSpotBits = 8;
constexpr int kPassedShift = 16;

int spotOf(std::uint64_t key) { return static_cast<int>(key & 0xff); }
int originOf(std::uint64_t key) { return static_cast<int>((key >> kSpotBits) & 0xff); }
std::uint64_t passedOf(std::uint64_t key) { return key >> kPassedShift; }

bool carriage(StepKind k) { return k == StepKind::CarriageFirst || k == StepKind::CarriageSecond; }

}  // namespace

void NightTrails::KeyIndex::reset(std::size_t expected) {
  // The size stays a power of two because probing wraps with a mask. An expected 100 keys gives
  // 256 slots.
  std::size_t size = 64;
  while (size < expected * 2) size *= 2;
  slots_.assign(size, kEmpty);
  used_ = 0;
}

std::uint32_t NightTrails::KeyIndex::find(Key key, std::vector<Key>& keys) {
  // Growing before the probe keeps the table at most half full, so the loop below always meets the
  // key or an empty slot. With 64 slots, a call made when 32 are used doubles them to 128.
  if ((used_ + 1) * 2 > slots_.size()) grow(keys);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
    if (slots_[i] == kEmpty) {
      slots_[i] = static_cast<std::uint32_t>(keys.size());
      keys.push_back(key);
      ++used_;
      return slots_[i];
    }
    if (keys[slots_[i]] == key) return slots_[i];
  }
}

// The slots hold positions in `keys`, so the table can be rebuilt from that list alone. Its keys
// are distinct, so an empty slot is all each one needs, and `used_` stays right.
void NightTrails::KeyIndex::grow(const std::vector<Key>& keys) {
  slots_.assign(slots_.size() * 2, kEmpty);
  const std::size_t mask = slots_.size() - 1;
  for (std::uint32_t k = 0; k < keys.size(); ++k) {
    std::size_t i = hash(keys[k]) & mask;
    while (slots_[i] != kEmpty) i = (i + 1) & mask;
    slots_[i] = k;
  }
}

NightTrails::NightTrails(const RouteFinder& routes, const PublicNight& night)
    : routes_(routes), graph_(routes.graph()), night_(night) {
  const int moves = static_cast<int>(night.steps.size());
  const std::size_t n = static_cast<std::size_t>(moves) + 1;
  layers_.resize(n);
  possible_.resize(n);
  inPlay_ = night.inPlay && !night.crimes.empty();
  if (!inPlay_) return;

  forbidden_.resize(n);
  required_.assign(n, 0);
  for (const SearchFact& f : night.searches) {
    if (f.afterSteps < 0 || f.afterSteps > moves || f.spot < 1 || f.spot > graph_.jackCount()) {
      problem_ = "a search outside the night's moves or the board";
      return;
    }
    const auto at = static_cast<std::size_t>(f.afterSteps);
    switch (f.finding) {
      case Finding::Nothing:
        // Nothing reaches back over the whole trail so far: after 3 moves it bars the spot at 0,
        // 1, 2 and 3, but he may still go there on move 4.
        for (std::size_t k = 0; k <= at; ++k) forbidden_[k].set(f.spot);
        break;
      case Finding::NoOneHere:
        forbidden_[at].set(f.spot);
        break;
      case Finding::JackHere:
        // Two different spots at one moment: nothing fits, which the empty layers say.
        if (required_[at] && required_[at] != f.spot) forbidden_[at].set(required_[at]);
        required_[at] = f.spot;
        break;
      case Finding::Clue: {
        auto same = std::find_if(clues_.begin(), clues_.end(), [&](const Clue& c) { return c.spot == f.spot; });
        // A spot keeps one clue bit, with the earliest deadline, since passing it by then also
        // satisfies the later finding.
        if (same != clues_.end()) same->by = std::min(same->by, f.afterSteps);
        else clues_.push_back({f.spot, f.afterSteps});
        break;
      }
    }
  }
  if (static_cast<int>(clues_.size()) > kMaxClues) {
    problem_ = "more clues than a trail can pass";
    return;
  }
  dueBy_.assign(n, 0);
  live_.assign(n, 0);
  for (std::size_t i = 0; i < clues_.size(); ++i) {
    // A clue found after 3 moves is due at 3 and live at 0, 1 and 2. From 3 on its bit is dropped,
    // so keys that differed only in it merge.
    const std::uint64_t bit = std::uint64_t{1} << i;
    dueBy_[static_cast<std::size_t>(clues_[i].by)] |= bit;
    for (int k = 0; k < clues_[i].by; ++k) live_[static_cast<std::size_t>(k)] |= bit;
  }
  const std::size_t spots = static_cast<std::size_t>(graph_.jackCount()) + 1;
  dest_.assign(n, std::vector<SpotSet>(spots));
  destKnown_.assign(n, std::vector<bool>(spots, false));

  // Forward: every (spot, clues passed) a trail of k moves reaches.
  const int crime = night.crimes.back();
  if (fitsAt(0, crime)) {
    std::uint64_t passed = 0;
    for (std::size_t i = 0; i < clues_.size(); ++i)
      if (clues_[i].spot == crime) passed |= std::uint64_t{1} << i;
    // Only the crime has been passed at this point, so a clue found before the first move must lie
    // on it or no trail starts.
    if ((dueBy_[0] & ~passed) == 0) layers_[0].keys.push_back(settle(0, crime, 0, passed));
  }
  // Each key is listed once per layer, in the order first reached; the
  // moves between layers are kept as edges, so the count backward and the
  // draw of a trail need neither the moves again nor a search for a key.
  KeyIndex index;
  for (int k = 1; k <= moves; ++k) {
    Layer& here = layers_[static_cast<std::size_t>(k - 1)];
    Layer& next = layers_[static_cast<std::size_t>(k)];
    index.reset(here.keys.size() * 4);
    here.edgeBegin.reserve(here.keys.size() + 1);
    for (Key key : here.keys) {
      here.edgeBegin.push_back(static_cast<std::uint32_t>(here.edges.size()));
      successors(k, key, [&](Key to) { here.edges.push_back(index.find(to, next.keys)); });
    }
    // The closing entry gives the last key an end to its edge range; a key with no successors gets
    // an empty range.
    here.edgeBegin.push_back(static_cast<std::uint32_t>(here.edges.size()));
  }

  // Backward: how many ways each of them goes on to fit the whole night.
  layers_.back().counts.assign(layers_.back().keys.size(), 1.0);
  for (int k = moves - 1; k >= 0; --k) {
    Layer& here = layers_[static_cast<std::size_t>(k)];
    const Layer& next = layers_[static_cast<std::size_t>(k + 1)];
    here.counts.assign(here.keys.size(), 0.0);
    for (std::size_t i = 0; i < here.keys.size(); ++i)
      for (std::uint32_t e = here.edgeBegin[i]; e < here.edgeBegin[i + 1]; ++e) here.counts[i] += next.counts[here.edges[e]];
  }
  // Keys that were reached but lead only to dead ends have a count of zero, so later facts also
  // narrow the earlier positions.
  for (std::size_t k = 0; k < n; ++k)
    for (std::size_t i = 0; i < layers_[k].keys.size(); ++i)
      if (layers_[k].counts[i] > 0) possible_[k].set(spotOf(layers_[k].keys[i]));
  if (possible_.back().none()) problem_ = "no trail fits what was seen";
}

// A required spot of 0 means no demand. If the required spot is also forbidden, no spot passes.
bool NightTrails::fitsAt(int k, int spot) const {
  const auto at = static_cast<std::size_t>(k);
  return !forbidden_[at].test(spot) && (!required_[at] || required_[at] == spot);
}

NightTrails::Key NightTrails::settle(int k, int spot, int origin, std::uint64_t passed) const {
  // A clue found at k has been checked; later moves need not remember it.
  return static_cast<Key>(spot) | static_cast<Key>(origin) << kSpotBits |
         (passed & live_[static_cast<std::size_t>(k)]) << kPassedShift;
}

// The answer depends only on the move and the starting spot, so keys that share a spot share one
// lookup. The tables keep their size once allocated, which keeps the returned reference valid.
const SpotSet& NightTrails::destinations(int k, int from) const {
  const auto kk = static_cast<std::size_t>(k), f = static_cast<std::size_t>(from);
  if (!destKnown_[kk][f]) {
    const JackStep& step = night_.steps[kk - 1];
    SpotSet d = routes_.jackDestinations(from, carriage(step.kind), step.blocked);
    if (step.kind == StepKind::Alley)
      for (int nb : graph_.jack(from).neighbors) d.set(nb);
    dest_[kk][f] = d;
    destKnown_[kk][f] = true;
  }
  return dest_[kk][f];
}

template <class F>
void NightTrails::successors(int k, Key key, F f) const {
  const int from = spotOf(key);
  const std::uint64_t passed = passedOf(key);
  const auto& steps = night_.steps;
  const StepKind kind = steps[static_cast<std::size_t>(k - 1)].kind;
  // Not back to where the carriage move began: that start is kept in the key.
  const int noReturn = kind == StepKind::CarriageSecond && k >= 2 &&
                               steps[static_cast<std::size_t>(k - 2)].kind == StepKind::CarriageFirst
                           ? originOf(key)
                           : 0;
  // The origin is kept only when the next move has to avoid it; otherwise 0 is stored, so that
  // trails from different origins share a key. A first carriage move from 12 to 30 stores 12, and
  // the second then skips 12.
  const bool keepOrigin = kind == StepKind::CarriageFirst && k < static_cast<int>(steps.size()) &&
                          steps[static_cast<std::size_t>(k)].kind == StepKind::CarriageSecond;
  const std::uint64_t due = dueBy_[static_cast<std::size_t>(k)];
  destinations(k, from).forEach([&](int to) {
    if (to == noReturn || !fitsAt(k, to)) return;
    std::uint64_t now = passed;
    for (std::size_t i = 0; i < clues_.size(); ++i)
      if (clues_[i].spot == to) now |= std::uint64_t{1} << i;
    // The destination's own clue is added before this test, so a clue found after move k may be
    // passed by that very move.
    if (due & ~now) return;
    f(settle(k, to, keepOrigin ? from : 0, now));
  });
}

double NightTrails::trailCount() const {
  double total = 0;
  if (!inPlay_) return total;
  for (double c : layers_.front().counts) total += c;
  return total;
}

std::optional<std::vector<int>> NightTrails::sampleTrail(std::mt19937_64& rng) const {
  // A positive total ensures that the first pick has an option with weight. Each key picked has a
  // positive count, so one of its edges does too.
  if (!inPlay_ || trailCount() <= 0) return std::nullopt;
  auto pick = [&](const std::vector<std::pair<std::size_t, double>>& options) {
    double total = 0;
    for (const auto& o : options) total += o.second;
    // With weights 2 and 3, a draw of 2.5 passes the first option, leaves 0.5 and takes the
    // second.
    double r = std::uniform_real_distribution<double>(0, total)(rng);
    for (const auto& o : options) {
      if (r < o.second) return o.first;
      r -= o.second;
    }
    // Rounding left r at the very top: the last with a count.
    for (auto it = options.rbegin(); it != options.rend(); ++it)
      if (it->second > 0) return it->first;
    return options.back().first;
  };
  std::vector<std::pair<std::size_t, double>> options;  // (index in the layer, its count)
  const Layer& first = layers_.front();
  for (std::size_t i = 0; i < first.keys.size(); ++i) options.emplace_back(i, first.counts[i]);
  std::size_t at = pick(options);
  Key key = first.keys[at];
  std::vector<int> trail{spotOf(key)};
  for (int k = 1; k < static_cast<int>(layers_.size()); ++k) {
    const Layer& next = layers_[static_cast<std::size_t>(k)];
    const Layer& here = layers_[static_cast<std::size_t>(k - 1)];
    options.clear();
    // Weighting by completions makes the trails equally likely: through counts 5, 2 and 1 the
    // chance is 2/5 times 1/2, which is 1/5.
    for (std::uint32_t e = here.edgeBegin[at]; e < here.edgeBegin[at + 1]; ++e)
      options.emplace_back(here.edges[e], next.counts[here.edges[e]]);
    at = pick(options);
    key = next.keys[at];
    trail.push_back(spotOf(key));
  }
  return trail;
}

}  // namespace nt::game::knowledge
