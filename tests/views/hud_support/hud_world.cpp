/*
 * Builds a complete HUD screen for tests in a temporary documents folder and drives it by taps,
 * clock steps and controller calls. The constructor stacks a tap catcher, the HUD and an optional
 * movement sheet on the stage, while console lines and recorded events collect in members that
 * tests read afterwards. Recording has to be switched on before the action of interest, and a
 * first night has to be started before Jack is put in play. For replays, the free functions at the
 * end build history records by hand, which are written to a file and loaded through the
 * controller.
 */
#include "views/hud_support/hud_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include "support/controller_events_by_name.h"

namespace nt::views::testing {

namespace {

// Six JackSpots in a row; crossing k touches spots k and k+1 and links to its neighbours.
std::shared_ptr<const game::BoardData> rowBoard() {
  // Spot s lies at (100s, 100) and crossing k midway between its two spots, 50 lower: crossing 3
  // is at (350, 150), touches spots 3 and 4 and links to crossings 2 and 4.
  auto data = std::make_shared<game::BoardData>();
  for (int s = 1; s <= 6; ++s) {
    game::JackSpotData spot{s, 100 * s, 100, {}};
    if (s > 1) spot.connected.push_back(s - 1);
    if (s < 6) spot.connected.push_back(s + 1);
    data->jack.push_back(spot);
    // One empty entry per spot keeps this list the same length as the spot list.
    data->neighbourPoints.emplace_back();
  }
  for (int k = 1; k <= 5; ++k) {
    game::DetectiveSpotData crossing{k, 100 * k + 50, 150, {k, k + 1}, {}};
    if (k > 1) crossing.links.push_back(k - 1);
    if (k < 5) crossing.links.push_back(k + 1);
    data->detective.push_back(crossing);
  }
  return data;
}

// The random name gives each world its own folder, so tests running at the same time do not share
// a history file.
std::filesystem::path freshDocuments() {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("nt-hud-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}

// Depth first, the object itself before its children, so the first match in child order wins.
// Returns null when nothing matches.
DisplayObject* findIn(DisplayObject& o, const std::string& name) {
  if (o.name == name) return &o;
  if (auto g = dynamic_cast<Group*>(&o))
    for (const auto& c : g->children())
      if (auto hit = findIn(*c, name)) return hit;
  return nullptr;
}

}  // namespace

HudWorld::HudWorld(WorldOptions options) : documents(freshDocuments()) {
  RuntimeConfig config;
  config.build.debug = options.debug;
  config.build.width = options.width;
  config.build.height = options.height;
  config.files = Files(NT_TEST_RESOURCES, documents);
  // The callback keeps a pointer to this world, so the world has to stay at one address while the
  // runtime lives.
  config.console = Console([this](std::string_view line) { lines.emplace_back(line); });
  runtime = std::make_unique<Runtime>(std::move(config));

  MarkerSet markers{make<Marker>(47, 96, std::nullopt), {}};
  // Index 0 holds detective 1, and so on up to index 4 for detective 5; Jack's marker has no
  // number.
  for (int i = 0; i < 5; ++i) markers.detectives[static_cast<std::size_t>(i)] = make<Marker>(47, 96, i + 1);
  controller = std::make_unique<game::Controller>(*runtime, rowBoard());
  motion = std::make_unique<MarkerMotion>(*runtime, *controller, std::move(markers));

  auto catcher = make<Rect>(667, 375);
  catcher->name = "test.catcher";
  catcher->anchorX = catcher->anchorY = 0;
  catcher->addTapListener([this](const TapEvent&) {
    ++fallenThrough;
    return true;
  });
  // Goes on the stage before the HUD and the sheet so that it lies under them and counts only taps
  // they let through.
  runtime->stage().insert(catcher);

  hud = createUserHud(*runtime, *controller, options.replay);
  runtime->stage().insert(hud);
  if (options.replay) hud->replayMode(true);
  if (options.withSheet) {
    sheet = createMovementSheet(*runtime, *controller, options.replay);
    runtime->stage().insert(sheet);
  }
}

HudWorld::~HudWorld() {
  // The views go before the controller they listen to, then the runtime.
  if (sheet) sheet->removeSelf();
  hud->removeSelf();
  sheet.reset();
  hud.reset();
  motion.reset();
  controller.reset();
  runtime.reset();
  // With an error code remove_all reports failure instead of throwing; an exception leaving a
  // destructor would end the whole test program.
  std::error_code ec;
  std::filesystem::remove_all(documents, ec);
}

DisplayObject& HudWorld::find(const std::string& name) const {
  DisplayObject* o = findIn(runtime->stage(), name);
  if (!o) throw std::runtime_error("no display object named " + name);
  return *o;
}

Text& HudWorld::text(const std::string& name) const {
  auto* t = dynamic_cast<Text*>(&find(name));
  if (!t) throw std::runtime_error(name + " is not a text");
  return *t;
}

// Clips the bounds to the screen before taking the middle: an object from x 600 to 700 on a
// 667-wide screen is tapped at 633.5. Some part of it has to be on the screen.
bool HudWorld::tap(const std::string& name) {
  const Bounds b = find(name).contentBounds();
  const double w = runtime->build().width, h = runtime->build().height;
  const double x0 = std::max(b.xMin, 0.0), x1 = std::min(b.xMax, w);
  const double y0 = std::max(b.yMin, 0.0), y1 = std::min(b.yMax, h);
  return runtime->input().tap((x0 + x1) / 2, (y0 + y1) / 2);
}

void HudWorld::stepMs(double ms) {
  // Rounds up so that at least the asked time passes. The small subtraction stops a quotient a
  // hair above a whole number from costing an extra frame.
  const int frames = static_cast<int>(std::ceil(ms / Clock::kFrameMs - 1e-9));
  for (int i = 0; i < frames; ++i) runtime->step();
}

void HudWorld::record(const std::vector<std::string>& names) {
  for (const auto& n : names)
    recording += nt::testing::listenByName(*controller, n,
                                           [this](const Event& e) { events.emplace_back(e.name, e.fields); });
}

std::vector<nlohmann::json> HudWorld::eventsNamed(const std::string& name) const {
  std::vector<nlohmann::json> out;
  for (const auto& [n, f] : events)
    if (n == name) out.push_back(f);
  return out;
}

bool HudWorld::printed(const std::string& line) const { return countPrinted(line) > 0; }

// Counts lines equal to the whole text; a line that merely contains it does not count.
std::size_t HudWorld::countPrinted(const std::string& line) const {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

void HudWorld::startFirstNight(int hideout) {
  controller->setupBoard();
  // At night 0 Jack's first accepted tap chooses the hideout and starts night 1.
  const auto move = controller->validMove(game::Side::Jack, hideout);
  // A failed assertion returns from this helper only, so a caller that must stop as well has to
  // check for fatal failures.
  ASSERT_TRUE(move);
  controller->moveJack(move, {});
  ASSERT_EQ(controller->night(), 1);
  controller->start(5);
  stepMs(300);
}

void HudWorld::putJackInPlay(int spot) {
  const auto move = controller->validMove(game::Side::Jack, spot);
  ASSERT_TRUE(move);
  // The single waypoint repeats the board's formula for spot positions, (200, 100) for spot 2, and
  // has to change along with it.
  controller->moveJack(move, {{100.0 * spot, 100.0}});
  stepMs(2000);
  ASSERT_TRUE(controller->inPlay(game::Side::Jack));
}

void HudWorld::startReplay(const game::GameHistory& history) {
  // The file has to be on disk before the controller is asked to load it.
  writeHistoryFile(history.toJson());
  controller->loadReplay();
  stepMs(300);
  ASSERT_TRUE(controller->isReplay()) << controller->loadProblem();
}

std::filesystem::path HudWorld::historyFile() const { return documents / runtime->build().historyFileName(); }

void HudWorld::writeHistoryFile(const nlohmann::json& history) const {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete for the next reader.
  std::ofstream(historyFile()) << history.dump();
}

game::HistoryRecord jackTap(int spot, int night, int move, int carriageFrom, bool alley) {
  game::HistoryRecord r;
  // The values are positional. The third is the detective's number, 0 for Jack, and the last two
  // are where a carriage ride began and whether an alley was used.
  r.kind = game::RecordKind::SpotTap;
  r.action = {spot, "jack", 0, night, move, "jack", carriageFrom, alley};
  return r;
}

game::HistoryRecord detectiveTap(int crossing, int detective, int night, int move) {
  game::HistoryRecord r;
  r.kind = game::RecordKind::SpotTap;
  r.action = {crossing, "detective", detective, night, move, "detective", 0, false};
  return r;
}

game::HistoryRecord turnChange(const std::string& side, int night, int move) {
  game::HistoryRecord r;
  r.kind = game::RecordKind::ToggleCurrentPlayer;
  r.action = {0, side, 0, night, move, "", 0, false};
  return r;
}

// Within a slot the records stand in playing order: Jack's tap, his turn's end, any detective tap,
// the detectives' turn's end. The carriage move to 4 names 3 as its start, the spot reached in the
// slot before.
game::GameHistory shortGame() {
  game::GameHistory h;
  h.setHideout(6);
  h.slot(1, 5) = {jackTap(2, 1, 5), turnChange("jack", 1, 5), detectiveTap(1, 1, 1, 5), turnChange("detective", 1, 5)};
  h.slot(1, 6) = {jackTap(3, 1, 6, 0, true), turnChange("jack", 1, 6), turnChange("detective", 1, 6)};
  h.slot(1, 7) = {jackTap(4, 1, 7, 3), turnChange("jack", 1, 7), turnChange("detective", 1, 7)};
  return h;
}

}  // namespace nt::views::testing
