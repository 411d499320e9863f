/*
 * Lays out a table of seat options and keeps one choice for each side. The constructor measures
 * all the texts, derives shared column widths from them, then places a pad and a label for each
 * option. A tap goes through tapOn, which asks the hold-off, has the seat rules work out the next
 * seats, and only on a real change stores them, repaints and tells the listener. Painting reads
 * only seats_, so any new way of changing the seats must call fillChosen afterwards.
 */
#include "views/overlays/seat_rows.h"

#include <algorithm>
#include <string>

#include "framework/helper.h"
#include "settings/style.h"

namespace nt::views {
namespace {

using game::Side;
using game::players::Level;

constexpr double kLabelSize = 22;
constexpr double kSegmentTextSize = 18;
constexpr double kSegmentPadding = 14;  // each side of a segment's text
constexpr double kSegmentMinWidth = 88;
constexpr double kSegmentGap = 4;
constexpr double kLabelGap = 14;  // from a row's label to its first segment
const Colour kInk{1, 1, 1, 1};
const Colour kChosenInk{0, 0, 0, 1};
const Colour kChosenFill{1, 1, 1, 1};
const Colour kOpenFill{1, 1, 1, 0.16};

TextStyle style(double size, Colour colour) {
  TextStyle s;
  s.font = settings::style::kFontTitle;
  s.size = size;
  s.colour = colour;
  return s;
}

// One column of the table. The level is what a tap hands to the seat rules, the key ends the pad's
// name, and the wording depends on the row's side.
struct Option {
  std::optional<Level> level;
  const char* key;
  const char* jackLabel;
  const char* detectivesLabel;
};
// Random is the arena's: no one would choose to play against it.
const Option kOptions[] = {
    {std::nullopt, "person", "Person", "People"},
    {Level::Greedy, "greedy", "Computer: greedy", "Computer: greedy"},
    {Level::Strong, "strong", "Computer: strong", "Computer: strong"},
};

}  // namespace

SeatRows::SeatRows(Runtime& runtime, double centreX, double firstRowY, std::function<bool()> mayChoose,
                   std::function<void(const game::Seats&)> changed)
    : runtime_(runtime), mayChoose_(std::move(mayChoose)), changed_(std::move(changed)) {
  name = "overlay.mode.seats";
  struct Row {
    Side side;
    const char* key;
    const char* label;
  };
  const Row rows[] = {{Side::Jack, "jack", "Jack"}, {Side::Detective, "detectives", "Detectives"}};

  // One column for both rows' labels and one width for every segment, so the
  // rows line up as a table; the whole is centred on the screen.
  std::vector<std::shared_ptr<Text>> labels;
  double labelWidth = 0;
  for (const Row& row : rows) {
    labels.push_back(runtime.newText(row.label, style(kLabelSize, kInk)));
    labelWidth = std::max(labelWidth, labels.back()->width());
  }
  // Segments are stored row by row, so option k of row r is at r * kPerRow + k; the placing loop
  // below relies on this order. The pads stay null until then, because their width depends on the
  // widest label.
  for (const Row& row : rows)
    for (const Option& o : kOptions) {
      auto label = runtime.newText(row.side == Side::Jack ? o.jackLabel : o.detectivesLabel,
                                   style(kSegmentTextSize, kInk));
      segments_.push_back({row.side, o.level, nullptr, label});
    }
  double segmentWidth = kSegmentMinWidth;
  for (const Segment& s : segments_) segmentWidth = std::max(segmentWidth, s.label->width() + 2 * kSegmentPadding);
  constexpr std::size_t kPerRow = std::size(kOptions);
  // Three segments have two gaps between them. With labels 100 wide and segments 150 wide, the row
  // is 100 + 14 + 450 + 8 = 572, so it starts 286 left of the centre.
  const double rowWidth = labelWidth + kLabelGap + kPerRow * segmentWidth + (kPerRow - 1) * kSegmentGap;
  const double left = centreX - rowWidth / 2;

  for (std::size_t r = 0; r < std::size(rows); ++r) {
    const double y = firstRowY + static_cast<double>(r) * kRowPitch;
    auto& label = labels[r];
    // Anchored at its right edge, so both labels end at the same distance from their first
    // segments.
    label->anchorX = 1;
    label->x = left + labelWidth;
    label->y = y;
    insert(label);
    for (std::size_t k = 0; k < kPerRow; ++k) {
      Segment& s = segments_[r * kPerRow + k];
      const double x = left + labelWidth + kLabelGap + static_cast<double>(k) * (segmentWidth + kSegmentGap) +
                       segmentWidth / 2;
      s.pad = make<Rect>(segmentWidth, settings::style::kFingertip, kOpenFill);
      s.pad->name = std::string("players.") + rows[r].key + "." + kOptions[k].key;
      s.pad->x = x;
      s.pad->y = y;
      s.pad->addTapListener([this, side = s.side, level = s.level](const TapEvent&) {
        tapOn(side, level);
        return true;  // the row's, whether or not it changed anything
      });
      insert(s.pad);
      s.label->x = x;
      s.label->y = y;
      insert(s.label);
    }
  }
  fillChosen();
}

// Repaints without calling changed_, so a caller setting the seats is not told of its own change.
void SeatRows::setSeats(const game::Seats& seats) {
  seats_ = seats;
  fillChosen();
}

void SeatRows::tapOn(game::Side side, std::optional<game::players::Level> level) {
  if (mayChoose_ && !mayChoose_()) return;
  const game::Seats next = game::seatWith(seats_, side, level);
  helper::debug("[createModeChoiceOverlay][seat] " + game::sideName(side) + " " +
                    (level ? std::string(game::players::levelName(*level)) : "person"),
                runtime_.console(), runtime_.build().debug);
  // Tapping the option already chosen ends here: nothing is repainted and changed_ is not called.
  if (next == seats_) return;
  seats_ = next;
  fillChosen();
  if (changed_) changed_(seats_);
}

// Repaints both rows, since one tap can change both seats. An empty level equals an empty seat,
// which is how the people segment comes out as chosen.
void SeatRows::fillChosen() {
  for (Segment& s : segments_) {
    const bool chosen = (s.side == Side::Jack ? seats_.jack : seats_.detectives) == s.level;
    s.pad->setFill(chosen ? kChosenFill : kOpenFill);
    s.label->setColour(chosen ? kChosenInk : kInk);
  }
}

}  // namespace nt::views
