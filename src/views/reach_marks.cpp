/*
 * Keeps a hidden ring for each numbered crossing and location and shows those that the rules'
 * legal actions lead to. A controller event does not redraw at once: listen() sets a zero-delay
 * timer for refresh(), which rebuilds both sets from the table state and ends in showRings().
 * setAudience() refreshes straight away. Both sets are emptied first, so when nothing may be
 * marked the rings all go dark.
 */
#include "views/reach_marks.h"

#include "game/rules/table_state.h"

namespace nt::views {

namespace {

constexpr double kCrossingRadius = 9;
constexpr double kLocationRadius = 20;
const Colour kCrossingMark{0.3, 0.85, 0.95, 0.55};
const Colour kLocationMark{0.3, 0.85, 0.95, 0.35};

}  // namespace

ReachMarks::ReachMarks(Runtime& runtime, game::Controller& controller)
    : runtime_(runtime), controller_(controller), rules_(controller.graph()) {
  name = "reachMarks";
  const game::BoardData& board = controller.board();
  // One entry more than there are spots, so that a spot's number is its index; entry 0 stays empty
  // and showRings() starts at 1.
  crossingRings_.resize(board.detective.size() + 1);
  locationRings_.resize(board.jack.size() + 1);
  auto ring = [this](double radius, Colour colour, int x, int y) {
    auto c = make<Circle>(radius, colour);
    c->x = x;
    c->y = y;
    c->isVisible = false;
    insert(c);
    return c;
  };
  for (const auto& spot : board.jack)
    if (spot.spot >= 1 && static_cast<std::size_t>(spot.spot) < locationRings_.size())
      locationRings_[static_cast<std::size_t>(spot.spot)] = ring(kLocationRadius, kLocationMark, spot.x, spot.y);
  for (const auto& crossing : board.detective)
    if (crossing.id >= 1 && static_cast<std::size_t>(crossing.id) < crossingRings_.size())
      crossingRings_[static_cast<std::size_t>(crossing.id)] = ring(kCrossingRadius, kCrossingMark, crossing.x, crossing.y);
}

void ReachMarks::listen(const std::weak_ptr<ReachMarks>& self) {
  // A frame after the change, when the table has taken it.
  auto due = [this, self](const auto&) {
    // Events that come before the timer fires share one refresh: the first sets the flag, the
    // others return here, and refresh() clears it.
    if (refreshDue_) return;
    refreshDue_ = true;
    runtime_.timers().after(0, [self] {
      // The timer holds only a weak pointer, so a refresh still waiting when the marks are gone
      // does nothing.
      if (auto marks = self.lock()) marks->refresh();
    });
  };
  using namespace game;
  connections_ += controller_.on<ToggleDetective>(due);
  connections_ += controller_.on<EnableDetective>(due);
  connections_ += controller_.on<ToggleCurrentPlayer>(due);
  connections_ += controller_.on<UpdateMoveTrack>(due);
  connections_ += controller_.on<ToggleCarriage>(due);
  connections_ += controller_.on<ToggleAlley>(due);
  connections_ += controller_.on<SearchAnswer>(due);
  connections_ += controller_.on<SetNight>(due);
  connections_ += controller_.on<PlaceToken>(due);
  connections_ += controller_.on<UndoToken>(due);
  connections_ += controller_.on<RedoTap>(due);
  connections_ += controller_.on<ToggleRound>(due);
  connections_ += controller_.on<EnableOverlay>(due);
  connections_ += controller_.on<CatchUpEnded>(due);
}

void ReachMarks::setAudience(Audience audience) {
  audience_ = audience;
  refresh();
}

void ReachMarks::refresh() {
  refreshDue_ = false;
  crossings_.clear();
  locations_.clear();
  const bool detectives = controller_.currentPlayer() == game::Side::Detective;
  // Jack's marks only where he may look; the open board shows everything to everyone.
  const bool open = controller_.mode() == game::GameMode::Open;
  // The first four conditions bind both sides. Past them, the detectives' turn shows for either
  // audience, while Jack's needs an open game or Audience::Everyone.
  const bool shows = !controller_.isReplay() && !controller_.gameOver() && !controller_.resuming() &&
                     controller_.night() >= 1 && (detectives || open || audience_ == Audience::Everyone);
  if (shows) {
    // In a game that is not open, the detectives' audience passes false here, so their marks are
    // worked out without Jack's secret.
    const auto state = game::rules::tableState(controller_, open || audience_ == Audience::Everyone);
    for (const auto& a : rules_.legalActions(state)) {
      using K = game::rules::ActionKind;
      // Placements and crimes may go almost anywhere: marking them all says nothing.
      if (a.kind == K::MoveDetective) crossings_.set(a.target);
      else if (a.kind == K::Search || a.kind == K::MoveJack) locations_.set(a.target);
    }
  }
  showRings();
}

void ReachMarks::showRings() {
  for (std::size_t i = 1; i < crossingRings_.size(); ++i)
    if (crossingRings_[i]) crossingRings_[i]->isVisible = crossings_.test(static_cast<int>(i));
  for (std::size_t i = 1; i < locationRings_.size(); ++i)
    if (locationRings_[i]) locationRings_[i]->isVisible = locations_.test(static_cast<int>(i));
}

std::shared_ptr<ReachMarks> createReachMarks(Runtime& runtime, game::Controller& controller) {
  auto marks = make<ReachMarks>(runtime, controller);
  // Listening needs a weak pointer to the finished object, which the constructor cannot give.
  // Nothing is marked until the first event or a call from outside.
  marks->listen(marks);
  return marks;
}

}  // namespace nt::views
