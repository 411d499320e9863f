#include "pages/back_key.h"

#include <string>

namespace nt::pages {
namespace {

constexpr int kBackKeyTouch = -1;  // no real finger has this id
constexpr const char* kBackButton = "hud.back";

bool isOrIsInside(const DisplayObject* o, const DisplayObject* outer) {
  for (; o; o = o->parent())
    if (o == outer) return true;
  return false;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// What may lie over the back button and take the key's tap, because there
// the tap only goes back: the movement sheet's backdrop, which closes the
// sheet when it can be closed (never one of its buttons), and the end-game
// question's Keep Playing. Any other choice (WAIT, CLUE, Keep Running) is the
// player's to make.
bool goesBack(const DisplayObject* leaf) {
  if (leaf->name == "endGame.keepPlaying") return true;
  bool onSheet = false;
  for (const DisplayObject* o = leaf; o; o = o->parent()) {
    if (endsWith(o->name, ".area")) return false;
    if (o->name == "sheet") onSheet = true;
  }
  return onSheet;
}

}  // namespace

bool pressBack(Runtime& runtime) {
  Input& input = runtime.input();
  DisplayObject* back = nullptr;
  for (DisplayObject* o : input.tappableObjects()) {
    if (o->name == kBackButton) back = o;
  }
  if (!back) return false;
  const Bounds b = back->contentBounds();
  const Point centre{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  const auto leaves = input.hitLeaves(centre);
  if (leaves.empty()) return false;
  if (!isOrIsInside(leaves.front(), back) && !goesBack(leaves.front())) return false;
  input.touchDown(kBackKeyTouch, centre.x, centre.y);
  input.touchUp(kBackKeyTouch, centre.x, centre.y);
  return true;
}

}  // namespace nt::pages
