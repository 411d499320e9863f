/*
 * Builds the board screen, for a live game or for a replay, and answers questions about it from
 * outside. Both set-ups make the controller and the map first, then the views that work on that
 * controller. In a live game the hand-over tells the views which audience to draw for, and a side
 * the computer plays gets an object that takes its turns. The functions at the end accept any
 * Scene and find the board by a dynamic cast, so null or another page gives an empty answer.
 */
#include "pages/board_scene.h"

#include "game/controller.h"
#include "pages/game_settings.h"
#include "views/computer/computer_turns.h"
#include "pages/new_game.h"
#include "views/cover/hand_over.h"
#include "views/map_view.h"
#include "views/markers.h"
#include "views/movement_sheet.h"
#include "views/overlays/arrest_overlay.h"
#include "views/overlays/end_game_overlay.h"
#include "views/overlays/hideout_overlay.h"
#include "views/overlays/wait_overlay.h"
#include "views/possible_aid.h"
#include "views/possible_counts.h"
#include "views/possible_toggle.h"
#include "views/reach_marks.h"
#include "views/user_hud.h"

namespace nt::pages {

namespace {

constexpr double kFadeMs = 140;

class BoardScene : public Scene {
 public:
  BoardScene(const PageContext& context, bool replay) : ctx_(context), replay_(replay) {}

  ~BoardScene() override {
    // The views go before the controller they listen to.
    view().removeAll();
    // The order matters from here on. The computer's turns were given references to the map, the
    // HUD, the overlays and the sheet, so they go first. The callbacks behind the connections hold
    // raw pointers, so each connection is cleared before what it points to: audience_ before the
    // map, HUD, sheet and reach marks, nightsEndSeen_ before the hand-over, aidToggleUpdates_
    // before the toggle.
    computer_.reset();
    audience_ = {};
    nightsEndSeen_ = {};
    handOver_.reset();
    aidToggleUpdates_ = {};
    aidCounts_.reset();
    aidToggle_.reset();
    aid_.reset();
    reach_.reset();
    overlays_.clear();
    sheet_.reset();
    hud_.reset();
    map_.reset();
  }

  // The params matter to a live game only; a replay ignores them.
  void create(const nlohmann::json& params) override { replay_ ? createReplay() : createGame(params); }

  game::Controller* controller() const { return controller_.get(); }
  const views::PossibleAid* aid() const { return aid_.get(); }
  // Empty in a replay, which makes no hand-over.
  std::optional<views::Audience> audience() const {
    return handOver_ ? std::optional(handOver_->audience()) : std::nullopt;
  }
  std::optional<views::CoverKind> cover() const {
    return handOver_ ? handOver_->coverShown() : std::nullopt;
  }

  // The tests are needed because a replay has no toggle and no hand-over, and because nothing
  // exists until create() has run.
  void relayout() override {
    if (map_) map_->relayout();
    if (hud_) hud_->relayout();
    if (sheet_) sheet_->relayout();
    if (aidToggle_) aidToggle_->relayout();
    if (aidCounts_) aidCounts_->relayout();
    for (auto& overlay : overlays_) overlay->relayout();
    if (handOver_) handOver_->cover()->relayout();
  }

 private:
  // The first step of both set-ups. The markers are made before the controller, so their taps can
  // be tied to it only once it exists. What is inserted later lies higher: the shading, then a
  // live game's reach marks, then the markers.
  void makeControllerAndMap() {
    Runtime& rt = ctx_.runtime;
    auto jack = views::createMarkers::Jack(rt);
    auto detectives = views::createMarkers::Detectives(rt);
    controller_ = std::make_unique<game::Controller>(rt, ctx_.board);
    views::answerTaps(jack, detectives, *controller_);
    map_ = views::createMap(rt, *controller_, replay_);
    // Over the spots, under the markers.
    shading_ = views::createPossibleShading(*ctx_.board);
    map_->insert(shading_);
    if (!replay_) {
      reach_ = views::createReachMarks(rt, *controller_);
      map_->insert(reach_);
    }
    map_->insertMarkers({jack, detectives});
  }

  // Needs the controller and the shading, so it runs after makeControllerAndMap. A replay gets the
  // aid alone, with no toggle, and so never changes the stored choice.
  void makeAid(bool on) {
    Runtime& rt = ctx_.runtime;
    aid_ = views::createPossibleAid(rt, *controller_, shading_, replay_, on);
    if (replay_) return;
    // The choice is remembered with the mode, for the next game; a file that
    // cannot be written costs only that.
    aidToggle_ = views::createPossibleToggle(rt, *aid_, [&rt](bool chosen) {
      // Loaded afresh at each choice, so that saving this one field does not write back the others
      // as they stood when the board opened.
      GameSettings settings = loadGameSettings(rt.store()).settings;
      settings.possibleAid = chosen;
      saveGameSettings(rt.store(), settings);
    });
    aidToggleUpdates_ = aid_->onChange([toggle = aidToggle_.get()](const views::AidChanged&) { toggle->update(); });
    view().insert(aidToggle_);
  }

  // The sheet's buttons after the game leave the board for their screen.
  void leaveOnWayOn() {
    Runtime& rt = ctx_.runtime;
    // Needs the sheet to exist. BeginReplay leads to the replay; whatever else the sheet reports
    // leads to the main menu.
    wayOn_ = sheet_->onWayOn([&rt](const views::WayOn& way) {
      rt.scenes().gotoScene(way == views::WayOn::BeginReplay ? "replay" : "mainmenu", {kFadeMs, nullptr});
    });
  }

  void createGame(const nlohmann::json& params) {
    Runtime& rt = ctx_.runtime;
    makeControllerAndMap();
    hud_ = views::createUserHud(rt, *controller_);
    hud_->explainRefusals(*map_, hud_);
    view().insert(map_);
    view().insert(hud_);
    makeAid(loadGameSettings(rt.store()).settings.possibleAid);
    sheet_ = views::createMovementSheet(rt, *controller_);
    aidCounts_ = views::createPossibleCounts(rt, *aid_);
    sheet_->insert(aidCounts_);
    auto wait = views::createWaitOverlay(rt, *controller_);
    auto arrest = views::createArrestOverlay(rt, *controller_);
    auto hideout = views::createHideoutOverlay(rt, *controller_);
    auto endGame = views::createEndGameOverlay(rt, *controller_);
    overlays_ = {wait, arrest, hideout, endGame};

    // The hand-over decides what may be drawn from the first event on.
    handOver_ = views::createHandOver(rt, *controller_, false);
    // Connected before the first judge(), so that the views hear its outcome. The reach marks are
    // used without a test because a live game has made them by now.
    audience_ = handOver_->onAudience([map = map_.get(), hud = hud_.get(), sheet = sheet_.get(), reach = reach_.get()](
                                          const views::AudienceChanged& e) {
      map->setAudience(e.audience);
      reach->setAudience(e.audience);
      hud->setAudience(e.audience);
      sheet->setAudience(e.audience);
    });
    // Reading a value by key throws on JSON that is not an object, so the type is tested first.
    // The read of atOnce below is covered too, as resume is true only for an object.
    const bool resume = params.is_object() && params.value("resume", false);
    // The set-up is in place before the hand-over first judges and before a saved game is resumed.
    // The hand-over judges again after setupBoard(), when the table may stand at another point
    // than before.
    controller_->setSetup(setupOfParams(params));
    handOver_->judge();
    if (resume) controller_->resumeGame(params.value("atOnce", false));
    controller_->setupBoard();
    handOver_->judge();
    // The order of insertion is the order of depth: the hand-over's cover goes in last and so lies
    // over the sheet and the overlays.
    view().insert(wait);
    view().insert(sheet_);
    view().insert(arrest);
    view().insert(hideout);
    view().insert(endGame);
    view().insert(handOver_->cover());
    nightsEndSeen_ = sheet_->onClosed([h = handOver_.get()](const views::SheetClosed&) { h->nightsEndSeen(); });
    // Asked of the controller after any resume, not of the params. Without a factory for thinkers
    // in the context, the frame thinker is used.
    if (controller_->setup().computerPlays()) {
      computer_ = views::createComputerTurns(rt, *controller_, ctx_.board, {*map_, *hud_, *wait, *arrest, *hideout, *endGame, *sheet_},
                                             ctx_.thinkers ? ctx_.thinkers() : views::makeFrameThinker());
      // Placed at the end-game overlay's index, the shield lies under that overlay and the cover
      // but over the map, the HUD, the sheet and the other overlays. The index can be dereferenced
      // untested because endGame was inserted above.
      view().insert(*view().indexOf(endGame.get()), computer_->shield());
    }
    leaveOnWayOn();
  }

  // The replay is loaded once the HUD exists and before it is put in replay mode. Of the overlays
  // only the wait one is made, and there are no reach marks, hand-over or computer turns.
  void createReplay() {
    Runtime& rt = ctx_.runtime;
    makeControllerAndMap();
    hud_ = views::createUserHud(rt, *controller_, true);
    controller_->loadReplay();
    hud_->replayMode(true);
    view().insert(map_);
    view().insert(hud_);
    makeAid(false);
    sheet_ = views::createMovementSheet(rt, *controller_, true);
    aidCounts_ = views::createPossibleCounts(rt, *aid_);
    sheet_->insert(aidCounts_);
    auto wait = views::createWaitOverlay(rt, *controller_);
    overlays_ = {wait};
    controller_->setupBoard();
    view().insert(wait);
    view().insert(sheet_);
    leaveOnWayOn();
  }

  PageContext ctx_;
  bool replay_;
  // Declared first, destroyed last: everything below listens to it.
  std::unique_ptr<game::Controller> controller_;
  std::shared_ptr<views::MapView> map_;
  std::shared_ptr<views::UserHud> hud_;
  std::shared_ptr<views::MovementSheet> sheet_;
  Connection wayOn_;
  // Held for relayout() and for their lifetime: four in a live game, one in a replay.
  std::vector<views::TwoChoiceOverlayPtr> overlays_;
  std::shared_ptr<views::PossibleShading> shading_;
  std::shared_ptr<views::ReachMarks> reach_;  // the game board's only
  std::shared_ptr<views::PossibleAid> aid_;
  std::shared_ptr<views::PossibleToggle> aidToggle_;  // the game board's only
  Connection aidToggleUpdates_;
  std::shared_ptr<views::PossibleCounts> aidCounts_;  // on the sheet
  std::shared_ptr<views::HandOver> handOver_;  // the game board's only
  std::shared_ptr<views::ComputerTurns> computer_;  // with a side the computer plays
  Connection audience_;
  Connection nightsEndSeen_;  // the sheet's closing, told to the hand-over
};

}  // namespace

std::unique_ptr<Scene> makeGameBoard(const PageContext& context) {
  return std::make_unique<BoardScene>(context, false);
}

std::unique_ptr<Scene> makeReplayBoard(const PageContext& context) {
  return std::make_unique<BoardScene>(context, true);
}

std::optional<std::string> boardCover(Scene* scene) {
  auto* board = dynamic_cast<BoardScene*>(scene);
  const auto kind = board ? board->cover() : std::nullopt;
  if (!kind) return std::nullopt;
  return std::string(views::coverName(*kind));
}

std::optional<views::Audience> boardAudience(Scene* scene) {
  auto* board = dynamic_cast<BoardScene*>(scene);
  return board ? board->audience() : std::nullopt;
}

// Also empty before the aid is made and while it shows nothing.
std::optional<BoardAid> boardAid(Scene* scene) {
  auto* board = dynamic_cast<BoardScene*>(scene);
  if (!board || !board->aid() || !board->aid()->shown()) return std::nullopt;
  const auto& shown = *board->aid()->shown();
  return BoardAid{shown.locations, shown.hideouts};
}

game::Controller* boardController(Scene* scene) {
  auto* board = dynamic_cast<BoardScene*>(scene);
  return board ? board->controller() : nullptr;
}

// A board whose create() has not run has no controller yet, and counts as not in play.
bool gameInPlay(Scene* scene) {
  const game::Controller* c = boardController(scene);
  return c && !c->isReplay() && !c->gameOver();
}

}  // namespace nt::pages
