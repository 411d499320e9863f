#pragma once
// Typed signals: a Signal<E> calls its handlers with an E, synchronously and
// in the order they connected. Connecting gives back a Connection that
// disconnects when it is dropped, so a listener lives exactly as long as
// whatever holds its connection (a view keeps the connections of its
// handlers). A Signals<E...> is one signal for each of a fixed set of event
// types, picked by the event's type at compile time.
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace nt {

namespace detail {
struct SlotLife {
  bool connected = true;
};
}  // namespace detail

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<detail::SlotLife> life) : life_(std::move(life)) {}
  Connection(Connection&& other) noexcept : life_(std::exchange(other.life_, {})) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      disconnect();
      life_ = std::exchange(other.life_, {});
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { disconnect(); }

  void disconnect() {
    if (auto life = life_.lock()) life->connected = false;
    life_.reset();
  }
  // False once disconnected, or once its signal is gone.
  bool connected() const {
    auto life = life_.lock();
    return life && life->connected;
  }

 private:
  std::weak_ptr<detail::SlotLife> life_;
};

// Connections held together and dropped together.
class Connections {
 public:
  Connections& operator+=(Connection c) {
    held_.push_back(std::move(c));
    return *this;
  }
  void clear() { held_.clear(); }
  bool empty() const { return held_.empty(); }

 private:
  std::vector<Connection> held_;
};

template <class E>
class Signal {
 public:
  using Handler = std::function<void(const E&)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() {
    // An emission under way holds the slots: tell it they are gone.
    for (auto& s : slots_) s->life->connected = false;
  }

  [[nodiscard]] Connection connect(Handler handler) {
    prune();
    auto slot = std::make_shared<Slot>(Slot{std::make_shared<detail::SlotLife>(), std::move(handler)});
    slots_.push_back(slot);
    return Connection(slot->life);
  }

  // Calls every connected handler before returning. Handlers connected during
  // the emission wait for the next one; handlers disconnected during it are
  // skipped, and so is the rest when a handler destroys the signal.
  // Exceptions propagate to the caller.
  void emit(const E& event) {
    prune();
    const auto snapshot = slots_;
    for (const auto& s : snapshot)
      if (s->life->connected) s->handler(event);
  }

  std::size_t handlerCount() const {
    std::size_t n = 0;
    for (const auto& s : slots_) n += s->life->connected;
    return n;
  }

 private:
  struct Slot {
    std::shared_ptr<detail::SlotLife> life;
    Handler handler;
  };
  void prune() {
    std::erase_if(slots_, [](const auto& s) { return !s->life->connected; });
  }
  std::vector<std::shared_ptr<Slot>> slots_;
};

template <class... Events>
class Signals {
 public:
  template <class E>
  [[nodiscard]] Connection on(typename Signal<E>::Handler handler) {
    return std::get<Signal<E>>(signals_).connect(std::move(handler));
  }
  template <class E>
  void emit(const E& event) {
    std::get<Signal<E>>(signals_).emit(event);
  }
  template <class E>
  std::size_t handlerCount() const {
    return std::get<Signal<E>>(signals_).handlerCount();
  }

 private:
  std::tuple<Signal<Events>...> signals_;
};

}  // namespace nt
