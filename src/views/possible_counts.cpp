/*
 * Makes one small text for each cell of the movement sheet at the start, and from then on only
 * rewrites or moves those texts. A change told by the aid runs update(), which blanks the grid and
 * fills it again from the aid's knowledge and step slots. relayout() places the texts for the
 * current screen size and leaves their words alone.
 */
#include "views/possible_counts.h"

#include "settings/style.h"

namespace nt::views {

PossibleCounts::PossibleCounts(Runtime& runtime, PossibleAid& aid) : runtime_(runtime), aid_(aid) {
  name = "sheet.possibleCounts";
  TextStyle ts;
  ts.font = settings::style::kFontTitle;
  ts.size = 7;
  ts.colour = Colour{0.55, 0.25, 0.1, 1};
  for (auto& row : counts_)
    for (auto& cell : row) {
      cell = runtime_.newText("", ts);
      insert(cell);
    }
  relayout();
  update();
  changed_ = aid_.onChange([this](const AidChanged&) { update(); });
}

void PossibleCounts::update() {
  for (auto& row : counts_)
    for (auto& cell : row) cell->setText("");
  if (!aid_.shown()) return;
  const auto& k = aid_.knowledge();
  const auto& slots = aid_.stepSlots();
  for (int n = 1; n <= k.nights() && n <= SheetLayout::kRows; ++n) {
    const auto& night = k.night(n);
    // Nights count from 1 but the slots and the grid from 0: night 2 reads slots[1], and its slot
    // 5 is written to counts_[1][4].
    const auto& inNight = slots[static_cast<std::size_t>(n - 1)];
    if (!night.inPlay() || !night.problem().empty()) continue;
    // The last step is included, as a step is a number of moves made: a night of 3 moves has steps
    // 0 to 3.
    for (int step = 0; step <= night.moves() && step < static_cast<int>(inNight.size()); ++step) {
      const int slot = inNight[static_cast<std::size_t>(step)];
      if (slot < 1 || slot > SheetLayout::kColumns) continue;
      counts_[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(slot - 1)]->setText(
          std::to_string(night.possibleAfter(step).count()));
    }
  }
}

void PossibleCounts::relayout() {
  const SheetLayout layout(runtime_.build().width, runtime_.build().height);
  for (int n = 1; n <= SheetLayout::kRows; ++n)
    for (int m = 1; m <= SheetLayout::kColumns; ++m) {
      auto& cell = counts_[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(m - 1)];
      // The cell's bottom-right corner, clear of the location written in it.
      cell->x = layout.columnX(m) + 6;
      cell->y = layout.rowY(n) + 8;
    }
}

std::string PossibleCounts::countAt(int night, int move) const {
  // Off the sheet the answer is empty, just as for a blank cell.
  if (night < 1 || night > SheetLayout::kRows || move < 1 || move > SheetLayout::kColumns) return {};
  return counts_[static_cast<std::size_t>(night - 1)][static_cast<std::size_t>(move - 1)]->text();
}

std::shared_ptr<PossibleCounts> createPossibleCounts(Runtime& runtime, PossibleAid& aid) {
  return make<PossibleCounts>(runtime, aid);
}

}  // namespace nt::views
