#pragma once
// The display list: objects with position, scale, rotation, opacity and an
// anchor, held in groups. Every object can take taps.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/geometry.h"
#include "framework/render_target.h"

namespace nt {

class Group;

struct TapEvent {
  double x = 0;  // content coordinates
  double y = 0;
  int numTaps = 1;
};

// A tap listener returns true when it consumed the tap, which stops it there.
using TapListener = std::function<bool(const TapEvent&)>;

// A finger on an object that listens for presses: down when it lands, then
// up when it lifts where it stayed, or cancelled when it slides away (past
// the tap slop) or the touch is cancelled. A press-and-hold control is made
// of these and the frame clock.
struct PressEvent {
  enum class Phase { Down, Up, Cancelled };
  Phase phase = Phase::Down;
  int touch = 0;
  double x = 0;  // content coordinates
  double y = 0;
};
using PressListener = std::function<void(const PressEvent&)>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;
  virtual ~DisplayObject();

  std::string name;  // for scripts and tests; need not be unique
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  double rotation = 0;  // degrees, clockwise on screen
  double alpha = 1;
  double anchorX = 0.5, anchorY = 0.5;
  bool isVisible = true;
  // Takes taps even while invisible (alpha 0 or isVisible false); a hidden
  // parent group still stops it.
  bool isHitTestable = false;
  // A control drawn smaller than a fingertip still takes taps over a box of
  // at least this many content units a side, centred where it is drawn
  // (0: only where it is drawn). Drawing is unchanged.
  double minTapSide = 0;

  Group* parent() const { return parent_; }
  virtual double width() const { return 0; }
  virtual double height() const { return 0; }

  // Own frame (0,0)..(width,height) to the parent's frame.
  Affine localTransform() const;
  // Own frame to content coordinates, through every ancestor.
  Affine contentTransform() const;
  Point localToContent(Point p) const { return contentTransform().apply(p); }
  Point contentToLocal(Point p) const { return contentTransform().inverse().apply(p); }
  // A point of the parent's frame (where x, y live) to content coordinates and back.
  Point parentToContent(Point p) const;
  Point contentToParent(Point p) const;
  // Axis-aligned bounds of the object on screen, in content coordinates.
  virtual Bounds contentBounds() const;

  // Removes the object from its parent; the parent drops its reference.
  void removeSelf();

  void addTapListener(TapListener listener) { tapListeners_.push_back(std::move(listener)); }
  bool takesTaps() const { return !tapListeners_.empty(); }
  bool dispatchTap(const TapEvent& tap);

  void addPressListener(PressListener listener) { pressListeners_.push_back(std::move(listener)); }
  bool takesPresses() const { return !pressListeners_.empty(); }
  void dispatchPress(const PressEvent& press);

  // True when this object and every ancestor are visible with opacity above 0.
  bool isShown() const;
  // The opacity on screen: own alpha times every ancestor's.
  double effectiveAlpha() const;

  // Whether a point of the object's own frame lies on it.
  virtual bool containsLocal(Point p) const;
  // Whether a content point lies where the object takes taps: on it, or in
  // its fingertip box (minTapSide).
  bool tapAreaContains(Point content) const;
  // The content box over which it takes taps: where it is drawn, widened to
  // its fingertip box (an object of another shape takes taps only on itself
  // within it).
  Bounds tapBounds() const;
  virtual void draw(RenderTarget& target, const Affine& toContent, double alpha) const {}

 protected:
  friend class Group;
  Group* parent_ = nullptr;

 private:
  std::vector<TapListener> tapListeners_;
  std::vector<PressListener> pressListeners_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
 public:
  ~Group() override;

  // Appends on top of the other children, taking the object from any old parent.
  // Inserting a group into itself or into one of its descendants does nothing.
  void insert(DisplayObjectPtr child);
  void insert(std::size_t index, DisplayObjectPtr child);
  bool remove(DisplayObject* child);
  void removeAll();
  void toFront(DisplayObject* child);
  void toBack(DisplayObject* child);

  std::size_t numChildren() const { return children_.size(); }
  const DisplayObjectPtr& child(std::size_t i) const { return children_.at(i); }
  const std::vector<DisplayObjectPtr>& children() const { return children_; }
  std::optional<std::size_t> indexOf(const DisplayObject* child) const;

  Bounds contentBounds() const override;
  // Bounds of the children in the group's own frame (unscaled contents).
  std::optional<Bounds> localContentBounds() const;
  bool containsLocal(Point) const override { return false; }
  void draw(RenderTarget& target, const Affine& toContent, double alpha) const override;

 protected:
  std::vector<DisplayObjectPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

// A group with a size that clips what it draws to its own rectangle and is
// laid out by its anchor like any sized object.
class Container : public Group {
 public:
  Container(double w, double h) : w_(w), h_(h) {}
  double width() const override { return w_; }
  double height() const override { return h_; }
  Bounds contentBounds() const override;
  void draw(RenderTarget& target, const Affine& toContent, double alpha) const override;

 private:
  double w_, h_;
};

// Shorthand for making display objects already held by a shared pointer.
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace nt
