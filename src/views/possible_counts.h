#pragma once
// The aid's figures on the movement sheet's public part: in the corner of
// each cell of Jack's moves, how many locations he could stand on after that
// move, as the detectives could know it then (the knowledge of that night
// after that many moves). Shown while the aid shows, on the sheet, so it
// fades with it; it keeps only the texts it draws.
#include <array>
#include <memory>

#include "framework/runtime.h"
#include "framework/shapes.h"
#include "framework/signal.h"
#include "views/possible_aid.h"
#include "views/sheet_layout.h"

namespace nt::views {

class PossibleCounts : public Group {
 public:
  PossibleCounts(Runtime& runtime, PossibleAid& aid);

  void update();
  void relayout();

  // What cell (night, move) shows; empty when nothing.
  std::string countAt(int night, int move) const;

 private:
  Runtime& runtime_;
  PossibleAid& aid_;
  std::array<std::array<std::shared_ptr<Text>, SheetLayout::kColumns>, SheetLayout::kRows> counts_;
  Connection changed_;
};

std::shared_ptr<PossibleCounts> createPossibleCounts(Runtime& runtime, PossibleAid& aid);

}  // namespace nt::views
