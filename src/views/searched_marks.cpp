/*
 * Keeps one small group, a disc with an x on it, for each searched location, in a map keyed by
 * spot number. mark() both adds and removes, as the controller's events ask. The factory attaches
 * the listener first and then adds the spots already searched.
 */
#include "views/searched_marks.h"

#include "settings/style.h"
#include "views/controller_listener.h"

namespace nt::views {
namespace {

constexpr double kRadius = 10;
constexpr double kOffset = 15;  // up and right of the location's centre, clear of its number
const Colour kDisc{0.12, 0.13, 0.18, 0.85};
const Colour kInk{1, 1, 1, 1};

}  // namespace

SearchedMarks::SearchedMarks(Runtime& runtime, game::Controller& controller)
    : runtime_(runtime), controller_(controller) {
  name = "map.searched";
}

void SearchedMarks::mark(int spot, bool searched) {
  if (!searched) {
    if (spot == 0) {
      for (auto& [s, m] : marks_) m->removeSelf();
      marks_.clear();
    } else if (auto it = marks_.find(spot); it != marks_.end()) {
      it->second->removeSelf();
      marks_.erase(it);
    }
    return;
  }
  // Adding skips a spot that has its mark and a number off the board, 0 included: 0 stands for all
  // of them only when removing.
  if (marks_.count(spot) || spot < 1 || spot > static_cast<int>(controller_.board().jack.size())) return;
  // Spot n is read from entry n - 1, which relies on the board listing its spots in number order.
  const auto& at = controller_.board().jack.at(static_cast<std::size_t>(spot - 1));
  auto m = make<Group>();
  m->name = "map.searched." + std::to_string(spot);
  m->x = at.x + kOffset;
  m->y = at.y - kOffset;
  m->insert(make<Circle>(kRadius, kDisc));
  m->insert(runtime_.newText("x", {settings::style::kFontTitle, 14, kInk}));
  insert(m);
  marks_[spot] = m;
}

void SearchedMarks::listen(const std::weak_ptr<SearchedMarks>& self) {
  connections_ += listenTo(controller_, self,
                           [](SearchedMarks& marks, const game::MarkSearched& e) { marks.mark(e.spot, e.searched); });
}

std::shared_ptr<SearchedMarks> createSearchedMarks(Runtime& runtime, game::Controller& controller) {
  auto marks = std::make_shared<SearchedMarks>(runtime, controller);
  marks->listen(marks);
  for (int spot : controller.searchedSpots()) marks->mark(spot, true);
  return marks;
}

}  // namespace nt::views
