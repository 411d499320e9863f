#include "pages/back_key.h"

namespace nt::pages {
namespace {

constexpr int kBackKeyTouch = -1;  // no real finger has this id
constexpr const char* kBackButton = "hud.back";

bool isOrIsInside(const DisplayObject* o, const DisplayObject* outer) {
  for (; o; o = o->parent())
    if (o == outer) return true;
  return false;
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
  if (leaves.empty() || !isOrIsInside(leaves.front(), back)) return false;
  input.touchDown(kBackKeyTouch, centre.x, centre.y);
  input.touchUp(kBackKeyTouch, centre.x, centre.y);
  return true;
}

}  // namespace nt::pages
