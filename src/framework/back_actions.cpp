/*
 * Keeps a stack of actions whose entries are named by id, each owned by a move-only handle that
 * removes it when released.
 */
#include "framework/back_actions.h"

#include <algorithm>

namespace nt {

BackEntry::BackEntry(BackEntry&& other) noexcept : owner_(other.owner_), id_(other.id_) { other.owner_ = nullptr; }

BackEntry& BackEntry::operator=(BackEntry&& other) noexcept {
  if (this != &other) {
    // Lets go of the entry held so far; otherwise it would stay on the stack with no handle left
    // to remove it.
    release();
    owner_ = other.owner_;
    id_ = other.id_;
    other.owner_ = nullptr;
  }
  return *this;
}

void BackEntry::release() {
  if (owner_) owner_->remove(id_);
  owner_ = nullptr;
}

BackEntry BackActions::push(Action action) {
  const std::uint64_t id = next_++;
  entries_.push_back({id, std::move(action)});
  return BackEntry(this, id);
}

bool BackActions::press() {
  if (entries_.empty()) return false;
  // A copy: the action may close what pushed it, and so drop its own entry.
  const Action action = entries_.back().action;
  return action && action();
}

void BackActions::remove(std::uint64_t id) {
  // Searches by id because handles may be released in any order, not just newest first.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
                 entries_.end());
}

}  // namespace nt
