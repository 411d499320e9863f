#include "views/movement_sheet.h"

#include "framework/helper.h"
#include "settings/style.h"
#include "views/screen_shift.h"

namespace nt::views {

namespace style = settings::style;

namespace {

constexpr double kFadeMs = 80;

}  // namespace

MovementSheet::MovementSheet(Runtime& runtime, game::Controller& controller, bool replay)
    : runtime_(runtime),
      controller_(controller),
      replay_(replay),
      layout_(runtime.build().width, runtime.build().height),
      tweens_(runtime.tweens()) {
  name = "sheet";
  alpha = 0;  // hidden, and so passing taps to the HUD and map below

  backdrop_ = make<Rect>(layout_.width, layout_.height, Colour{0, 0, 0, 1});
  backdrop_->name = "sheet.backdrop";
  backdrop_->alpha = 0.85;
  backdrop_->x = layout_.width / 2;  // over the whole screen, wherever the sheet stands
  backdrop_->y = layout_.height / 2;
  // Everything on the open sheet but its two buttons lies over the backdrop.
  backdrop_->addTapListener([this](const TapEvent&) {
    toggle();
    return true;
  });
  insert(backdrop_);

  auto sheet = Rect::image("images/movementSheet.png", SheetLayout::kSheetWidth, SheetLayout::kSheetHeight);
  sheet->name = "sheet.image";
  sheet->x = layout_.centreX();
  sheet->y = layout_.centreY();
  insert(sheet);

  tokenLayer_ = make<Group>();
  tokenLayer_->name = "sheet.tokens";
  tokenLayer_->alpha = 0.2;
  insert(tokenLayer_);

  for (int night = 1; night <= SheetLayout::kRows; ++night) {
    for (int move = 1; move <= SheetLayout::kColumns; ++move) {
      auto cell = text("", 11);
      cell->name = "sheet.cell." + std::to_string(night) + "." + std::to_string(move);
      cell->x = layout_.columnX(move);
      cell->y = layout_.rowY(night);
      cells_[static_cast<std::size_t>(night - 1)][static_cast<std::size_t>(move - 1)] = cell;
      insert(cell);
    }
  }

  hideout_ = text("1", 10);
  hideout_->name = "sheet.hideout";
  hideout_->x = layout_.hideoutX();
  hideout_->y = layout_.hideoutY();
  insert(hideout_);

  beginReplay_ = button("sheet.beginReplay", "images/replayIcon.png", "Begin Replay", true, WayOn::BeginReplay);
  quitToMenu_ = button("sheet.quitToMenu", "images/exitIcon.png", "Quit to Menu", false, WayOn::QuitToMenu);
  quitToMenu_->isVisible = replay_;

  auto caption = [&](const std::string& name, const std::string& content, double size, double y, bool shown) {
    auto t = text(content, size, true);
    t->name = name;
    t->x = layout_.centreX();
    t->y = y;
    t->isVisible = shown;
    insert(t);
    return t;
  };
  gameOver_ = caption("sheet.gameOver", "Game Over", 24, layout_.titleY(), false);
  tapToReturn_ = caption("sheet.tapToReturn", "tap to return...", 16, layout_.hintY(), true);
  escaped_ = caption("sheet.escaped", "Jack Escaped!", 24, layout_.titleY(), false);
  winner_ = caption("sheet.winner", "", 14, layout_.winnerY(), false);
  gameEnds_ = controller_.on<game::ToggleRound>([this](const game::ToggleRound& e) { lastEnd_ = e.how; });
  tapToContinue_ = caption("sheet.tapToContinue", "tap to continue...", 16, layout_.hintY(), false);
  clues_ = caption("sheet.clues", " ", 16, layout_.titleY(), false);
}

void MovementSheet::relayout() {
  const double w = runtime_.build().width, h = runtime_.build().height;
  const Point at = BuiltScreen{layout_.width, layout_.height}.centred(w, h);
  x = at.x;
  y = at.y;
  backdrop_->setSize(w, h);
  backdrop_->x = w / 2 - at.x;
  backdrop_->y = h / 2 - at.y;
}

std::shared_ptr<Text> MovementSheet::text(const std::string& content, double size, bool onBackdrop) const {
  TextStyle ts;
  ts.font = style::kFontTitle;
  ts.size = size;
  // What is written on the sheet takes the HUD's ink; the captions and
  // buttons around it stand on the dark backdrop and are drawn light.
  ts.colour = onBackdrop ? Colour{1, 1, 1, 1} : Colour::of(style::kHudTitle);
  return runtime_.newText(content, ts);
}

GroupPtr MovementSheet::button(const std::string& name, const std::string& iconPath, const std::string& label,
                               bool alignRight, WayOn way) {
  auto group = make<Group>();
  group->name = name;
  group->isVisible = false;
  auto caption = text(label, 16, true);
  // Icon, gap and text share one tap area: 30 for the icon, 10 of gap, the text.
  const double areaWidth = 30 + caption->width() + 10;
  const double areaLeft = alignRight ? layout_.right() - areaWidth : layout_.left();
  const double y = layout_.buttonY();

  auto icon = Rect::image(iconPath, 30, 30);
  icon->xScale = icon->yScale = 0.65;
  icon->x = areaLeft + 15;
  icon->y = y;
  caption->anchorX = 0;
  caption->x = areaLeft + 40;
  caption->y = y;
  auto area = make<Rect>(areaWidth, style::kFingertip);
  area->name = name + ".area";
  area->anchorX = 0;
  area->x = areaLeft;
  area->y = y;
  area->alpha = 0;
  area->isHitTestable = true;
  area->addTapListener([this, way](const TapEvent&) {
    // The scene may leave this screen from inside the signal: touch nothing after it.
    wayOn_.emit(way);
    return true;
  });
  group->insert(icon);
  group->insert(caption);
  group->insert(area);
  insert(group);
  return group;
}

void MovementSheet::debug(const std::string& message) const {
  helper::debug(message, runtime_.console(), runtime_.build().debug);
}

void MovementSheet::updateMoveTrack(std::optional<int> spot, int turn, int night, TrackToken token) {
  if (!track_.write({spot, turn, night, token})) return;
  const game::TrackCell& written = track_.cell(night, turn);
  const auto row = static_cast<std::size_t>(night - 1), column = static_cast<std::size_t>(turn - 1);
  auto& cell = cells_[row][column];
  cell->setText(cellText(night, turn));
  // A write may change which cell of the row is its crime scene.
  if (audience_ == Audience::Detectives) redrawCells();

  if (replay_) {
    if (highlighted_) highlighted_->setColour(Colour::of(style::kHudTitle));
    cell->setColour(Colour::of(style::kHudHighlight));
    highlighted_ = cell;
  }

  auto& background = backgrounds_[row][column];
  if (token != TrackToken::None) {
    if (background) background->removeSelf();
    // The carriage image reaches over the next cell too, where its second move is written during play.
    background = token == TrackToken::Carriage ? Rect::image("images/carriageTokenBackground.png", 74, 45)
                                               : Rect::image("images/alleyTokenBackground.png", 34, 27);
    background->xScale = background->yScale = token == TrackToken::Carriage ? 0.65 : 0.75;
    background->anchorX = 0;
    background->x = layout_.tokenLeft(turn);
    background->y = layout_.rowY(night);
    tokenLayer_->insert(background);
  }
  if (written.token == TrackToken::None && background) {
    background->removeSelf();
    background.reset();
  }
}

std::string MovementSheet::cellText(int night, int turn) const {
  const auto& spot = track_.cell(night, turn).spot;
  if (!spot) return "";
  if (audience_ == Audience::Everyone) return std::to_string(*spot);
  // A night's first written cell is its crime scene, which the board shows
  // anyway; every later one is a move whose location is Jack's alone.
  for (int t = 1; t < turn; ++t)
    if (track_.cell(night, t).spot) return "?";
  return std::to_string(*spot);
}

void MovementSheet::redrawCells() {
  for (int night = 1; night <= SheetLayout::kRows; ++night)
    for (int turn = 1; turn <= SheetLayout::kColumns; ++turn)
      cells_[static_cast<std::size_t>(night - 1)][static_cast<std::size_t>(turn - 1)]->setText(cellText(night, turn));
}

void MovementSheet::updateClueLine() {
  // The end of a night or of the game writes its own caption in the line's
  // place, and by then the night's clues are swept from the board.
  clues_->isVisible = audience_ == Audience::Detectives && !escaped_->isVisible && !gameOver_->isVisible;
  if (!clues_->isVisible) return;
  std::string found;
  const auto& tokens = controller_.tokens();
  for (int spot = 1; spot <= tokens.spots(); ++spot)
    if (tokens.token(spot) == game::TokenType::Clue) found += (found.empty() ? "" : ", ") + std::to_string(spot);
  clues_->setText(found.empty() ? "No clue found this night" : "Clues found: " + found);
  clues_->x = layout_.centreX();
}

void MovementSheet::setAudience(Audience audience) {
  if (audience == audience_) return;
  audience_ = audience;
  const bool secret = audience == Audience::Detectives;
  hideout_->isVisible = !secret;
  updateClueLine();
  redrawCells();
}

void MovementSheet::fadeTo(double to, std::function<void()> onComplete) {
  // Open, the sheet takes the back key: it closes the sheet, or over a
  // finished game keeps the key from the board beneath.
  if (to <= 0) backKey_.release();
  else if (!backKey_.active()) backKey_ = runtime_.backActions().push([this] { return goBack(); });
  tweens_.to(shared_from_this(), TweenProperty::Alpha, to, {.time = kFadeMs, .onComplete = std::move(onComplete)});
  // Told last: whoever listens may lay something over the sheet at once.
  if (to <= 0) closed_.emit({});
}

void MovementSheet::resetCaptions() {
  tapToContinue_->isVisible = false;
  gameOver_->isVisible = false;
  escaped_->isVisible = false;
  tapToReturn_->isVisible = true;
  updateClueLine();
}

void MovementSheet::toggleAsked() {
  // The toggle that follows the end of a night opens the sheet on the
  // night's captions. A sheet already open (or closing) at that moment must
  // not be closed by it, which would take "Jack Escaped!" away unseen:
  // it stays up, and replacing a running close drops its caption reset.
  if (roundJustEnded_) {
    roundJustEnded_ = false;
    if (dismissable_) fadeTo(1);
    return;
  }
  toggle();
}

void MovementSheet::toggle() {
  roundJustEnded_ = false;
  updateClueLine();
  // Over a finished game the sheet stays open; only the back key closes the
  // one at the end of a replay, and then a request opens it again.
  if (!dismissable_ && (shown() || !replay_)) return;
  // Part way through a fade counts as shown. A new fade replaces the running
  // one, so the latest toggle decides where the sheet ends up.
  if (shown()) fadeTo(0, [this] { resetCaptions(); });
  else fadeTo(1);
}

bool MovementSheet::goBack() {
  if (dismissable_) {
    toggle();
    return true;
  }
  // The live game's end: its two buttons are the only ways on.
  if (!replay_) return false;
  // The end of a replay: closed, it leaves the board as the game ended, and
  // the back button opens it again as it was.
  fadeTo(0);
  return true;
}

void MovementSheet::writeHistory(const game::GameHistory& history) {
  for (const auto& w : game::moveTrackOf(history)) updateMoveTrack(w.spot, w.turn, w.night, w.token);
}

void MovementSheet::onRound(game::Side winner) {
  roundJustEnded_ = true;
  tapToReturn_->isVisible = false;
  gameOver_->isVisible = false;
  escaped_->isVisible = false;
  if (winner == game::Side::Jack) {
    escaped_->isVisible = true;
    tapToContinue_->isVisible = true;
  } else {
    gameOver_->isVisible = true;
  }
  updateClueLine();
}

namespace {

// Who won the game, and how, as the line under "Game Over" says it.
std::string winnerLine(game::RoundEnd how) {
  switch (how) {
    case game::RoundEnd::Arrested: return "The detectives win: Jack was arrested";
    case game::RoundEnd::Escaped: return "Jack wins: he escaped on the last night";
    case game::RoundEnd::OutOfMoves: return "The detectives win: Jack ran out of moves";
    case game::RoundEnd::EndedByPlayers: return "The game was ended before its close";
    case game::RoundEnd::Hideout: break;
  }
  return "";
}

}  // namespace

void MovementSheet::onOverlay(bool enabled) {
  gameOver_->isVisible = true;
  updateClueLine();
  dismissable_ = enabled;
  if (enabled) return;
  escaped_->isVisible = false;
  tapToContinue_->isVisible = false;
  const std::string line = lastEnd_ ? winnerLine(*lastEnd_) : "";
  if (!line.empty()) {
    winner_->setText(line);
    winner_->x = layout_.centreX();
    winner_->isVisible = true;
    gameOver_->y = layout_.gameOverTitleY();
  }
  // The game is over and the sheet can no longer be opened, so it must end
  // up shown even if the end's toggle found it open and began to close it.
  // Replacing that fade also drops its caption reset.
  fadeTo(1);
}

void MovementSheet::onReplayEnabled(bool enabled) {
  quitToMenu_->isVisible = enabled;
  // The history file is looked for now, when the game has just written it.
  if (helper::fileExists(runtime_.files(), runtime_.build().historyFileName(), Directory::Documents))
    beginReplay_->isVisible = enabled;
}

}  // namespace nt::views
