#pragma once
// What the system's back key (Escape on a desktop, the back key on a phone)
// means at this moment. Whatever lies open on top (a sheet, an overlay)
// pushes what back means there while it is open and lets go as it closes;
// a screen's own back (the board's back button) lies at the bottom. The key
// goes to the newest entry only, so an open choice that back must not make
// holds an entry that does nothing, and nothing beneath it gets the key.
#include <cstdint>
#include <functional>
#include <vector>

namespace nt {

class BackActions;

// An entry on the stack for as long as this lives (or until release()).
class BackEntry {
 public:
  BackEntry() = default;
  BackEntry(BackEntry&& other) noexcept;
  BackEntry& operator=(BackEntry&& other) noexcept;
  BackEntry(const BackEntry&) = delete;
  BackEntry& operator=(const BackEntry&) = delete;
  ~BackEntry() { release(); }

  void release();
  bool active() const { return owner_ != nullptr; }

 private:
  friend class BackActions;
  BackEntry(BackActions* owner, std::uint64_t id) : owner_(owner), id_(id) {}
  BackActions* owner_ = nullptr;
  std::uint64_t id_ = 0;
};

class BackActions {
 public:
  // True when the action did something; false when back means nothing here.
  using Action = std::function<bool()>;

  BackActions() = default;
  BackActions(const BackActions&) = delete;
  BackActions& operator=(const BackActions&) = delete;

  // A new newest entry; it leaves the stack when the entry is dropped, from
  // wherever it stands then.
  [[nodiscard]] BackEntry push(Action action);

  // Runs the newest entry's action. False when the stack is empty or the
  // action did nothing.
  bool press();

  bool empty() const { return entries_.empty(); }

 private:
  friend class BackEntry;
  void remove(std::uint64_t id);

  struct Entry {
    std::uint64_t id;
    Action action;
  };
  std::vector<Entry> entries_;
  std::uint64_t next_ = 1;
};

}  // namespace nt
