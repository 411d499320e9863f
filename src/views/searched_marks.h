#pragma once
// The locations searched this night that held nothing, each with a small
// mark beside its number, so that the players need not remember them. The
// marks are public: they come from the controller's markSearched events and
// go at the night's end. They take no taps.
#include <map>
#include <memory>

#include "framework/runtime.h"
#include "game/controller.h"

namespace nt::views {

class SearchedMarks : public Group {
 public:
  SearchedMarks(Runtime& runtime, game::Controller& controller);
  void listen(const std::weak_ptr<SearchedMarks>& self);
  bool marked(int spot) const { return marks_.count(spot) > 0; }
  // One mark put down or taken away; spot 0 taken away: all of them.
  void mark(int spot, bool searched);

 private:
  Runtime& runtime_;
  game::Controller& controller_;
  std::map<int, GroupPtr> marks_;
  Connections connections_;
};

// Made with the night's marks already standing (a resumed game's).
std::shared_ptr<SearchedMarks> createSearchedMarks(Runtime& runtime, game::Controller& controller);

}  // namespace nt::views
