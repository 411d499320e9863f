/*
 * Decides whether a frame needs drawing by running the normal draw walk into a render target that
 * hashes its calls instead of painting. shouldDraw() compares that hash with the one kept from the
 * last frame it approved and stores the new one, so a caller must draw whenever it returns true.
 * restMs() ignores the hash and looks only at tweens, the busy indicator and timers.
 */
#include "framework/frame_schedule.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace nt {

namespace {

// FNV-1a over the bytes of every draw call, in drawing order.
class FingerprintTarget : public RenderTarget {
 public:
  std::uint64_t value() const { return hash_; }

  void drawImage(const std::string& path, const Quad& quad, double alpha) override {
    tag('I');
    text(path);
    for (const auto& p : quad) point(p);
    number(alpha);
  }
  void fillPolygon(const std::vector<Point>& points, const Colour& colour, double alpha) override {
    tag('P');
    number(static_cast<double>(points.size()));
    for (const auto& p : points) point(p);
    this->colour(colour);
    number(alpha);
  }
  void drawText(const TextStyle& style, const std::string& s, const Quad& quad, double alpha) override {
    tag('T');
    text(style.font);
    number(style.size);
    colour(style.colour);
    number(style.wrapWidth);
    number(static_cast<double>(style.align));
    text(s);
    for (const auto& p : quad) point(p);
    number(alpha);
  }
  void pushClip(const Bounds& b) override {
    tag('C');
    point({b.xMin, b.yMin});
    point({b.xMax, b.yMax});
  }
  void popClip() override { tag('c'); }

  void colour(const Colour& c) {
    number(c.r);
    number(c.g);
    number(c.b);
    number(c.a);
  }

 private:
  void bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      hash_ ^= p[i];
      hash_ *= 0x100000001b3ULL;
    }
  }
  // The letter keeps calls of different kinds apart even when the numbers after it agree.
  void tag(char c) { bytes(&c, 1); }
  void number(double v) {
    if (v == 0) v = 0;  // -0 and 0 draw the same
    bytes(&v, sizeof v);
  }
  void point(const Point& p) {
    number(p.x);
    number(p.y);
  }
  void text(const std::string& s) {
    // The length goes first so that neighbouring texts cannot blend: "ab" then "c" hashes
    // differently from "a" then "bc".
    number(static_cast<double>(s.size()));
    bytes(s.data(), s.size());
  }

  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t FrameSchedule::fingerprint(const Runtime& runtime) {
  FingerprintTarget target;
  target.colour(runtime.backgroundColour);
  runtime.draw(target);
  return target.value();
}

bool FrameSchedule::shouldDraw(const Runtime& runtime) {
  const std::uint64_t now = fingerprint(runtime);
  // Before the first frame drawn_ is empty and equals no hash, so the first call returns true.
  if (!invalid_ && drawn_ == now) return false;
  invalid_ = false;
  drawn_ = now;
  ++framesDrawn_;
  return true;
}

std::optional<double> FrameSchedule::restMs(const Runtime& runtime) {
  if (runtime.tweens().runningCount() > 0 || runtime.busy().shown()) return 0.0;
  const auto due = runtime.timers().nextDue();
  if (!due) return std::nullopt;
  // An overdue timer gives 0, not a negative wait: due at 100 with the clock at 130 would be -30.
  return std::max(0.0, *due - runtime.clock().now());
}

}  // namespace nt
