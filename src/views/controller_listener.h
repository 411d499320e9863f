#pragma once
// A view's handler of one controller event, for as long as the view holds
// the connection it gives back. The event's type is the handler's second
// parameter; the view is held while its handler runs.
#include <memory>

#include "framework/signal.h"
#include "game/controller.h"

namespace nt::views {

namespace detail {
template <class F>
struct HandlerTraits : HandlerTraits<decltype(&F::operator())> {};
template <class C, class R, class View, class E>
struct HandlerTraits<R (C::*)(View&, const E&) const> {
  using Event = E;
};
}  // namespace detail

template <class View, class F>
[[nodiscard]] Connection listenTo(game::Controller& controller, std::weak_ptr<View> self, F handler) {
  using E = typename detail::HandlerTraits<F>::Event;
  return controller.on<E>([self = std::move(self), handler = std::move(handler)](const E& e) {
    if (auto view = self.lock()) handler(*view, e);
  });
}

template <class View, class E>
[[nodiscard]] Connection listenTo(game::Controller& controller, std::weak_ptr<View> self,
                                  void (View::*handler)(const E&)) {
  return controller.on<E>([self = std::move(self), handler](const E& e) {
    if (auto view = self.lock()) ((*view).*handler)(e);
  });
}

}  // namespace nt::views
