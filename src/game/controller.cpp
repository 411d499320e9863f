/*
 * Carries out what the views ask of a game by passing each call to a private State, and answers
 * their read-only questions from it. Calls that change the game mostly finish whatever is still
 * moving first, so they act on a settled board. A journey is announced to the views by an event
 * and ends when pieceArrived reports the marker back, which runs the step waiting on Jack's
 * arrival. State also keeps its own one-shot timers, so that none outlives it.
 */
#include "game/controller.h"

#include <algorithm>
#include <utility>

#include "framework/helper.h"
#include "game/controller_state.h"
#include "game/rules/table_state.h"

namespace nt::game {

// Nights 1 to 4 have an allotment; any other number, 0 included, gives nullopt, so test the result
// before reading it.
std::optional<NightTokens> nightTokens(int night) {
  switch (night) {
    case 1: return NightTokens{3, 2, 1};
    case 2: return NightTokens{2, 2, 1};
    case 3: return NightTokens{2, 1, 2};
    case 4: return NightTokens{1, 1, 1};
    default: return std::nullopt;
  }
}

// The graph is built from the board member, because the parameter has been moved from by then, and
// rules takes the finished graph. Members are initialised in the order the struct declares them,
// so board must stay declared before graph and graph before rules.
Controller::State::State(Controller& owner, Runtime& runtime, std::shared_ptr<const BoardData> boardData)
    : owner(owner),
      runtime(runtime),
      board(std::move(boardData)),
      graph(board),
      rules(graph),
      events(runtime) {
  tokens = JackSpotTokens(graph.jackCount());
}

Controller::State::~State() {
  // A catch-up still running owns the busy indicator and its tap, which
  // calls back into this state: both go with it.
  if (resuming()) runtime.busy().hide();
  // Callbacks made by later capture this, so one left waiting would call into a destroyed state.
  // Going straight to the runtime, not through cancelTimer, leaves the container unchanged while
  // the loop walks it.
  for (TimerId id : timers) runtime.timers().cancel(id);
}

// Spots count from 1 and the list from 0, so spot 1 reads entry 0. Spot 0 wraps round to a huge
// index and throws std::out_of_range, which is why standPoint tests jackPosition first.
Point Controller::State::jackSpotPoint(int spot) const {
  const auto& j = board->jack.at(static_cast<std::size_t>(spot - 1));
  return {double(j.x), double(j.y)};
}

Point Controller::State::detectiveSpotPoint(int id) const {
  const auto& d = board->detective.at(static_cast<std::size_t>(id - 1));
  return {double(d.x), double(d.y)};
}

// Gives nothing for a piece off the board: Jack while jackPosition is 0, a detective while inplay
// is false.
std::optional<Point> Controller::State::standPoint(const PieceId& piece) const {
  if (piece.isJack()) return jackPosition ? std::optional(jackSpotPoint(jackPosition)) : std::nullopt;
  const DetectivePiece& d = pieces.detective(*piece.detective);
  return d.inplay ? std::optional(detectiveSpotPoint(d.spot)) : std::nullopt;
}

// The piece is listed before the event goes out. Should a listener report the arrival while still
// handling the event, arrived finds the journey; listed afterwards, the piece would stay
// travelling.
void Controller::State::journey(const PieceId& piece, std::vector<Point> points, bool atOnce) {
  travelling.push_back(piece);
  ++journeysBegun;
  send(PieceTravels{piece, std::move(points), atOnce});
}

void Controller::State::arrived(const PieceId& piece) {
  const auto it = std::find(travelling.begin(), travelling.end(), piece);
  if (it == travelling.end()) return;  // no journey of it is under way
  travelling.erase(it);
  // The exchange empties jackArrival before the old callback runs, so the callback may set one for
  // a following journey without losing it, and no callback runs twice.
  if (piece.isJack() && jackArrival) std::exchange(jackArrival, nullptr)();
}

TimerId Controller::State::later(double ms, std::function<void()> fn) {
  // The id is known only once the timer exists; the callback looks it up then.
  auto id = std::make_shared<TimerId>(0);
  *id = runtime.timers().after(ms, [this, id, fn = std::move(fn)] {
    // Dropped before fn runs, so timers holds what is still due even if fn starts or cancels
    // others.
    timers.erase(*id);
    fn();
  });
  timers.insert(*id);
  return *id;
}

// A cancelled callback no longer runs to take its own id out of timers, so that is done here.
void Controller::State::cancelTimer(TimerId id) {
  runtime.timers().cancel(id);
  timers.erase(id);
}

void Controller::State::debug(const std::string& line) const {
  helper::debug(line, runtime.console(), runtime.build().debug);
}

void Controller::State::finishRunningMoves() {
  // In the order they would have come: a flashing tap hands its move over
  // (which lands whatever was still moving before it starts), every
  // animation lands, a replayed tap is made and a replay step due next
  // frame plays, either of which may start all of that again.
  if (finishingMoves) return;
  // Steps below may reach operations that themselves begin with finishRunningMoves. The flag makes
  // such a nested call return at once and leaves the work to this loop.
  finishingMoves = true;
  // Clears the flag on every way out, exceptions included; left set, it would turn all later calls
  // into no-ops.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{finishingMoves};
  for (;;) {
    // A count shows what the travelling list cannot: a journey that began and ended within one
    // landing. If it goes from 7 to 8, the loop takes another pass even though the list is empty
    // again.
    const std::uint64_t begunBefore = journeysBegun;
    landRunningMoves();
    if (journeysBegun != begunBefore) {
      continue;  // a flash handed its move over as the markers landed: that one lands too
    } else if (replayedTap) {
      handOverReplayedTap();
    } else if (pendingPlay) {
      // Copied and cleared before the record plays, because playRecord may leave a new pending
      // step, which clearing afterwards would lose. Cancelling the timer keeps this record from
      // playing again next frame.
      const PendingPlay play = *pendingPlay;
      pendingPlay.reset();
      cancelTimer(play.timer);
      playRecord(play.record);
    } else {
      break;
    }
  }
}

rules::GameState Controller::State::judgedState() const {
  rules::GameState s = rules::tableState(owner, true);
  s.carriageButton = carriageButton;
  s.alleyButton = alleyButton;
  // Night 0 is tested first, so the hideout is being chosen whichever side currentPlayer names.
  if (night == 0) s.phase = rules::Phase::ChooseHideout;
  else s.phase = currentPlayer == Side::Jack ? rules::Phase::JackTurn : rules::Phase::DetectivesTurn;
  return s;
}

// Detective 1 is at index 0. The spot is copied without asking whether the piece is in play;
// blocked refuses crossings below 1, so a 0 here blocks nothing.
std::array<int, 5> Controller::State::detectiveCrossings() const {
  std::array<int, 5> out{};
  for (int i = 1; i <= 5; ++i) out[static_cast<std::size_t>(i - 1)] = pieces.detective(i).spot;
  return out;
}

// ---------------------------------------------------------------------------

Controller::Controller(Runtime& runtime, std::shared_ptr<const BoardData> board)
    : s_(std::make_unique<State>(*this, runtime, std::move(board))) {}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
Controller::~Controller() = default;

void Controller::setupBoard() { s_->setupBoard(); }
void Controller::start(int moveCount) {
  s_->finishRunningMoves();
  s_->start(moveCount);
}
void Controller::toggleCurrentPlayer(std::optional<int> restoreCount) {
  s_->finishRunningMoves();
  s_->toggleCurrentPlayer(restoreCount);
}
void Controller::checkEndTurn() { s_->checkEndTurn(); }
void Controller::enterHideout() {
  s_->finishRunningMoves();
  s_->enterHideout();
}
void Controller::endGame() {
  s_->finishRunningMoves();
  s_->endGame(RoundEnd::EndedByPlayers);
}
void Controller::setMode(GameMode mode) {
  // Changes a copy of the current set-up, so the computer's side and the seed stay as they were.
  GameSetup setup = s_->history.setup();
  setup.mode = mode;
  s_->setSetup(setup);
}
void Controller::setSetup(const GameSetup& setup) { s_->setSetup(setup); }
const GameSetup& Controller::setup() const { return s_->history.setup(); }
GameMode Controller::mode() const { return s_->history.setup().mode; }
void Controller::clue() {
  s_->finishRunningMoves();
  s_->answerClue();
}
void Controller::arrest() {
  s_->finishRunningMoves();
  s_->answerArrest();
}
void Controller::setActiveDetective(int detective) {
  s_->finishRunningMoves();
  s_->setActiveDetective(detective);
}
std::optional<PieceId> Controller::inPlay(Side side) const { return s_->inPlay(side); }
void Controller::setFocus(Side side) { s_->setFocus(side); }
bool Controller::tapPiece(std::optional<int> detective) {
  // Jack's active flag decides whether the tap is taken; the turn decides only whether the focus
  // moves.
  if (!detective) {
    if (!s_->pieces.jack.active) return false;
    if (s_->currentPlayer == Side::Jack) s_->setFocus(Side::Jack);
    return true;
  }
  // A tap still flashing was judged for the detective selected then: it
  // moves that one before another is selected (and may end the turn).
  s_->finishRunningMoves();
  // The turn is read only now, after the running moves have landed. On Jack's turn nothing is
  // selected, yet the tap still counts as taken and does not reach the spot beneath.
  if (s_->currentPlayer == Side::Detective) s_->setActiveDetective(*detective);
  return true;
}
bool Controller::gameOver() const { return s_->over(); }
EventSender& Controller::events() { return s_->events; }
bool Controller::isReplay() const { return s_->replaying(); }
void Controller::toggleMovementSheet() { s_->send(ToggleMovementSheet{true}); }
void Controller::toggleEndGame() { s_->send(ToggleEndGameOverlay{true}); }

// Landing first means the tap is judged from where the pieces end up, not from where they set out.
Move Controller::validMove(Side side, int spot) {
  s_->finishRunningMoves();
  return s_->validMove(side, spot);
}
// The result is true for a refused move as well, so it does not tell whether Jack moved.
bool Controller::moveJack(const Move& move, const std::vector<Point>& points) {
  s_->moveJack(move, points);
  return true;
}
void Controller::moveDetective(const Move& move, const std::vector<Point>& points) {
  s_->moveDetective(move, points);
}
void Controller::toggleCarriage() {
  s_->finishRunningMoves();
  s_->toggleCarriage();
}
void Controller::toggleAlley() {
  s_->finishRunningMoves();
  s_->toggleAlley();
}
void Controller::undo(bool clearOnly) {
  s_->finishRunningMoves();
  s_->undo(clearOnly);
}

void Controller::loadReplay() { s_->loadReplay(); }
void Controller::resumeGame(bool atOnce) { s_->resumeGame(atOnce); }
void Controller::replay() {
  s_->finishRunningMoves();
  s_->replay();
}
void Controller::autoReplay(bool on) { s_->autoReplay(on); }
void Controller::rewind() {
  s_->finishRunningMoves();
  s_->rewind();
}

void Controller::pieceArrived(PieceId piece) { s_->arrived(piece); }
bool Controller::replayedTapPending() const { return s_->replayedTap.has_value(); }
// During a replayed tap's flash no piece is travelling yet, so the travelling list alone would
// miss that part of the move.
bool Controller::moveInProgress() const { return replayedTapPending() || !s_->travelling.empty(); }
void Controller::finishRunningMoves() { s_->finishRunningMoves(); }

Side Controller::currentPlayer() const { return s_->currentPlayer; }
int Controller::activeDetective() const { return s_->activeDetective; }
// The getters that return references show the live state, which later operations change; copy a
// value to compare it across a move.
const Pieces& Controller::pieces() const { return s_->pieces; }
bool Controller::blocked(int crossing) const {
  const auto standOn = s_->detectiveCrossings();
  return crossing >= 1 && std::find(standOn.begin(), standOn.end(), crossing) != standOn.end();
}
int Controller::night() const { return s_->night; }
int Controller::moveCount() const { return s_->moveCount; }
int Controller::jackPosition() const { return s_->jackPosition; }
int Controller::lastSpotId() const { return s_->lastSpotId; }
const Route& Controller::currentRoute() const { return s_->currentRoute; }
int Controller::carriageActive() const { return s_->carriageActive; }
bool Controller::alleyActive() const { return s_->alleyActive; }
rules::CarriageButton Controller::carriageButton() const { return s_->carriageButton; }
bool Controller::alleyButton() const { return s_->alleyButton; }
int Controller::carriageCount() const { return s_->carriageCount; }
int Controller::alleyCount() const { return s_->alleyCount; }
int Controller::crimeTarget() const { return s_->crimeTarget; }
int Controller::crimeCount() const { return s_->crimeCount; }
const std::vector<int>& Controller::crimeSpots() const { return s_->crimeSpots; }
int Controller::hideout() const { return s_->hideout; }
const JackSpotTokens& Controller::tokens() const { return s_->tokens; }
const std::vector<int>& Controller::searchedSpots() const { return s_->searched; }
std::size_t Controller::undoDepth() const { return s_->undoStack.size(); }
const GameHistory& Controller::history() const { return s_->history; }
int Controller::replayCursor() const { return s_->replayCursor; }
int Controller::replayStartSlot() const { return s_->replayStartSlot; }
bool Controller::replaying() const { return s_->replaying(); }
bool Controller::resuming() const { return s_->resuming(); }
const BoardGraph& Controller::graph() const { return s_->graph; }
// The same records the graph's spans and ProxyPoint pointers look into.
const BoardData& Controller::board() const { return *s_->board; }
const std::string& Controller::loadProblem() const { return s_->loadProblem; }

}  // namespace nt::game
