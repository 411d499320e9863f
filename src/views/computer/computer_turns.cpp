#include "views/computer/computer_turns.h"

#include <string_view>

#include "game/board/board_graph.h"
#include "game/knowledge/recorded_view.h"
#include "game/players/player.h"
#include "game/players/public_table.h"
#include "game/players/search_slices.h"
#include "game/rules/rules.h"
#include "game/rules/table_actions.h"

namespace nt::views {

namespace {

using game::Side;
using game::rules::Action;
using game::rules::ActionKind;
using game::rules::Asked;
using game::rules::GameState;

// Connects `wake` to every event the controller sends: any of them may
// bring the game to the computer's decision.
template <class... E>
void wakeOnEvery(game::Controller& c, Connections& into, const std::function<void()>& wake, Signals<E...>*) {
  (void)std::initializer_list<int>{(into += c.on<E>([wake](const E&) { wake(); }), 0)...};
}

int recordsSoFar(const game::GameHistory& history) {
  int n = 0;
  for (const auto& night : history.nights())
    for (const auto& slot : night) n += static_cast<int>(slot.size());
  return n;
}

// The public point of a turn between two records: what the unrecorded
// choices (a detective selected, a token chosen, a WAIT) change. Read from
// public fields only, so the detectives' seed holds nothing of Jack's.
std::uint64_t publicPoint(const GameState& s) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(static_cast<std::uint64_t>(s.phase));
  mix(static_cast<std::uint64_t>(s.currentPlayer));
  mix(s.moveCount);
  mix(s.activeDetective);
  mix(s.carriageActive != 0);
  mix(s.alleyActive);
  mix(s.jackMoves);
  for (const auto& d : s.detectives) mix(d.moves * 2u + d.inplay);
  mix(s.questionSpot);
  return h;
}

// The slices of a decision for one more call of `playouts`.
game::players::SearchSlices* sliced(game::players::SearchSlices& slices, int playouts) {
  slices.slice = playouts;
  slices.beginCall();
  return &slices;
}

bool startsWith(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }

}  // namespace

// The rules and the two players over the board, shared with the jobs under
// way so that it outlives any the thinker still runs.
struct ComputerTurns::Brains {
  explicit Brains(std::shared_ptr<const game::BoardData> board, const game::GameSetup& setup)
      : graph(std::move(board)), rules(graph) {
    if (setup.computerJack) jack = game::players::makeJack(*setup.computerJack, rules);
    if (setup.computerDetectives) detectives = game::players::makeDetectives(*setup.computerDetectives, rules);
  }
  game::BoardGraph graph;
  game::rules::Rules rules;
  std::unique_ptr<game::players::JackPlayer> jack;
  std::unique_ptr<game::players::DetectivePlayer> detectives;
};

ComputerTurns::ComputerTurns(Runtime& runtime, game::Controller& controller,
                             std::shared_ptr<const game::BoardData> board, ComputerSeat seat,
                             std::unique_ptr<Thinker> thinker)
    : runtime_(runtime),
      controller_(controller),
      board_(std::move(board)),
      seat_(seat),
      thinker_(std::move(thinker)) {}

ComputerTurns::~ComputerTurns() {
  if (tick_) runtime_.timers().cancel(*tick_);
  runtime_.input().forget(shield_.get());
  thinker_->cancel();
}

bool ComputerTurns::plays(Side side) const {
  const auto& setup = controller_.setup();
  return side == Side::Jack ? setup.computerJack.has_value() : setup.computerDetectives.has_value();
}

void ComputerTurns::listen(const std::weak_ptr<ComputerTurns>& self) {
  auto wake = [self] {
    if (auto t = self.lock()) t->wake();
  };
  wakeOnEvery(controller_, connections_, wake, static_cast<game::ControllerSignals*>(nullptr));
  buildShield(self);
  wake();
}

void ComputerTurns::buildShield(const std::weak_ptr<ComputerTurns>& self) {
  // Far wider than any screen, so that a new size needs no new layout.
  shield_ = make<Rect>(100000, 100000);
  shield_->name = "computer.shield";
  shield_->alpha = 0;
  // Takes part only while the computer plays (tick and drop say when).
  shield_->isHitTestable = false;
  // A pan or a pinch over it still moves the board: the person may look
  // around while the computer plays.
  std::weak_ptr<MapView> map = std::static_pointer_cast<MapView>(seat_.map.shared_from_this());
  runtime_.input().attachGestures(shield_, [map](const GestureReport& report) {
    if (auto m = map.lock()) m->gestures().onGesture(report);
  });
  shield_->addTapListener([self](const TapEvent& tap) {
    auto t = self.lock();
    if (!t || !t->holdsDecision() || t->passesThrough({tap.x, tap.y})) return false;
    t->seat_.hud.showReason("Not your turn");
    t->hurry();
    return true;
  });
}

bool ComputerTurns::passesThrough(Point content) const {
  // What the person may still do while the computer plays: take back their
  // move, ask to end the game, look at the sheet, switch the aid.
  static constexpr std::string_view kOpen[] = {"hud.undo", "hud.back", "hud.quit", "hud.sheet", "hud.possible",
                                               "sheet", "overlay.endGame"};
  for (DisplayObject* leaf : runtime_.input().hitLeaves(content)) {
    if (leaf == shield_.get()) continue;
    for (const DisplayObject* o = leaf; o; o = o->parent())
      for (std::string_view open : kOpen)
        if (startsWith(o->name, open)) return true;
    return false;
  }
  return false;
}

void ComputerTurns::wake() {
  if (tick_) return;
  tick_ = runtime_.timers().after(0, [this] {
    tick_.reset();
    tick();
  });
}

std::optional<Asked> ComputerTurns::asked() const {
  if (!seat_.wait.settled() || !seat_.arrest.settled() || !seat_.hideout.settled()) return std::nullopt;
  if (seat_.wait.isOpen()) return Asked::NightStart;
  if (seat_.arrest.isOpen()) return Asked::SearchQuestion;
  if (seat_.hideout.isOpen()) return Asked::HideoutOffer;
  return Asked::Nothing;
}

std::optional<Side> ComputerTurns::decidingSide(Asked asked) const {
  if (controller_.gameOver() || controller_.isReplay() || controller_.resuming()) return std::nullopt;
  const GameState s = game::rules::tableState(controller_, false, asked);
  if (s.over()) return std::nullopt;
  const Side side = game::players::jacksDecision(s.phase) ? Side::Jack : Side::Detective;
  if (!plays(side)) return std::nullopt;
  return side;
}

bool ComputerTurns::holdsDecision() const {
  const auto now = asked();
  return now && decidingSide(*now).has_value();
}

bool ComputerTurns::atRest() const {
  return !controller_.moveInProgress() && !seat_.map.flashPending() && !runtime_.scenes().changing();
}

void ComputerTurns::hurry() {
  if (!holdsDecision()) return;
  controller_.finishRunningMoves();
  hurried_ = true;
  wake();
}

void ComputerTurns::drop() {
  thinker_->cancel();
  plan_.clear();
  decidedOn_.reset();
  hurried_ = false;
  seat_.hud.showThinking(false);
  shield_->isHitTestable = false;
}

void ComputerTurns::tick() {
  const auto now = asked();
  // An overlay on its way in or out: the question is not yet plain.
  if (!now) return wake();
  const auto side = decidingSide(*now);
  if (!side) return drop();
  seat_.hud.showThinking(true);
  shield_->isHitTestable = true;
  // The person is asked whether to end the game, or reads the sheet, or
  // the table still moves: the computer waits, and its pause starts over
  // once the person can see the table again.
  if (seat_.endGame.isOpen() || seat_.sheet.shown() || !atRest()) {
    restingSince_ = runtime_.clock().now();
    return wake();
  }

  const GameState table = game::rules::tableState(controller_, true, *now);
  if (table != decidedOn_) {
    thinker_->cancel();
    plan_.clear();
    decidedOn_ = table;
    restingSince_ = runtime_.clock().now();
  }
  if (plan_.empty()) {
    if (!thinker_->busy()) think(*side, *now);
    auto answer = thinker_->take();
    if (!answer) return wake();
    plan_ = std::move(*answer);
    if (plan_.empty()) return drop();
  }
  if (!hurried_ && runtime_.clock().now() - restingSince_ < kPauseMs) return wake();
  // A choice the overlay does not take yet (it has only just come) is made next frame.
  if (!play(plan_.front())) return wake();
  plan_.erase(plan_.begin());
  hurried_ = false;
  restingSince_ = runtime_.clock().now();
  // The turn passed to the person with that action: it says so at once.
  const auto after = asked();
  if (after && !decidingSide(*after)) return drop();
  wake();
}

void ComputerTurns::think(Side side, Asked asked) {
  const auto& setup = controller_.setup();
  if (!brains_) brains_ = std::make_shared<Brains>(board_, setup);
  const auto view = game::knowledge::recordedView(controller_.history(), controller_.night());
  const std::uint64_t base = game::players::decisionSeed(setup.seed, static_cast<std::uint64_t>(recordsSoFar(controller_.history())));
  const game::players::Budget budget{kPlayouts, 0};
  if (side == Side::Detective) {
    // Read without Jack's secret, and handed over only as the public table.
    const GameState seen = game::rules::tableState(controller_, false, asked);
    const auto table = game::players::PublicTable::of(seen, view);
    const game::players::Decision decision{game::players::decisionSeed(base, publicPoint(seen)), budget};
    auto slices = std::make_shared<game::players::SearchSlices>(0);
    thinker_->start([brains = brains_, table, decision, slices](int playouts) -> std::optional<Thinker::Answer> {
      game::players::Decision d = decision;
      if (playouts > 0) d.slices = sliced(*slices, playouts);
      const Action a = brains->detectives->decide(table, d);
      if (d.slices && slices->unfinished) return std::nullopt;
      return Thinker::Answer{a};
    });
    return;
  }
  // The WAITs of a night's start are one plan: the table shows none of
  // them until KILL, so each next one is decided on the model's state.
  struct Chain {
    GameState s;
    Thinker::Answer plan;
    game::players::SearchSlices slices{0};
  };
  auto chain = std::make_shared<Chain>();
  chain->s = game::rules::tableState(controller_, true, asked);
  thinker_->start([brains = brains_, chain, view, base, budget](int playouts) -> std::optional<Thinker::Answer> {
    for (;;) {
      game::players::Decision d{game::players::decisionSeed(base, publicPoint(chain->s)), budget};
      if (playouts > 0) d.slices = sliced(chain->slices, playouts);
      const Action a = brains->jack->decide(chain->s, view, d);
      if (d.slices && chain->slices.unfinished) return std::nullopt;
      chain->slices = game::players::SearchSlices(0);  // the next decision searches afresh
      chain->plan.push_back(a);
      if (a.kind != ActionKind::Wait || chain->plan.size() > 5) return chain->plan;
      chain->s = brains->rules.apply(chain->s, a);
    }
  });
}

bool ComputerTurns::play(const Action& action) {
  const auto& setup = controller_.setup();
  const bool hideJack = setup.computerJack && !setup.computerDetectives;
  game::rules::TableHands hands;
  hands.tap = [this, hideJack](Side side, int spot) {
    if (hideJack && side == Side::Jack && controller_.currentPlayer() == Side::Jack) {
      // In front of the detectives: no flash on his spot, and his marker
      // (not drawn for them) lands at once, so no journey's length shows.
      const game::Move move = controller_.validMove(Side::Jack, spot);
      if (!move) return false;
      controller_.moveJack(move, {});
      controller_.finishRunningMoves();
      return true;
    }
    return seat_.map.tapSpot(side, spot);
  };
  hands.choose = [this](ActionKind answer) {
    switch (answer) {
      case ActionKind::Wait: return seat_.wait.chooseUpper();
      case ActionKind::Kill: return seat_.wait.chooseLower();
      case ActionKind::AnswerClue: return seat_.arrest.chooseUpper();
      case ActionKind::AnswerArrest: return seat_.arrest.chooseLower();
      case ActionKind::KeepRunning: return seat_.hideout.chooseUpper();
      case ActionKind::EnterHideout: return seat_.hideout.chooseLower();
      default: return false;
    }
  };
  return game::rules::playOnTable(controller_, action, hands);
}

std::shared_ptr<ComputerTurns> createComputerTurns(Runtime& runtime, game::Controller& controller,
                                                   std::shared_ptr<const game::BoardData> board, ComputerSeat seat,
                                                   std::unique_ptr<Thinker> thinker) {
  auto turns = std::make_shared<ComputerTurns>(runtime, controller, std::move(board), seat, std::move(thinker));
  const auto& setup = controller.setup();
  // The offer is Jack's alone: detectives watching the computer's Jack never see it.
  if (setup.computerJack && !setup.computerDetectives) seat.hideout.isVisible = false;
  turns->listen(turns);
  return turns;
}

}  // namespace nt::views
