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

DisplayObject* tappableNamed(Input& input, const std::string& name) {
  DisplayObject* found = nullptr;
  for (DisplayObject* o : input.tappableObjects()) {
    if (o->name == name) found = o;
  }
  return found;
}

Point centreOf(const DisplayObject& o) {
  const Bounds b = o.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

}  // namespace

bool pressBack(Runtime& runtime) {
  Input& input = runtime.input();
  DisplayObject* back = tappableNamed(input, kBackButton);
  if (!back) return false;
  Point at = centreOf(*back);
  auto leaves = input.hitLeaves(at);
  if (leaves.empty()) return false;
  // The end-game question's veil takes taps beside its options without
  // choosing; the key means Keep Playing there, so it taps that option.
  if (leaves.front()->name == "overlay.endGame.veil") {
    DisplayObject* keepPlaying = tappableNamed(input, "endGame.keepPlaying");
    if (!keepPlaying) return false;
    at = centreOf(*keepPlaying);
    leaves = input.hitLeaves(at);
    if (leaves.empty()) return false;
  }
  if (!isOrIsInside(leaves.front(), back) && !goesBack(leaves.front())) return false;
  input.touchDown(kBackKeyTouch, at.x, at.y);
  input.touchUp(kBackKeyTouch, at.x, at.y);
  return true;
}

}  // namespace nt::pages
