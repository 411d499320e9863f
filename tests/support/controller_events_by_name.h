#pragma once
// Test support: hears one of the controller's events picked by its name, as
// the --events log shows it (its name and logged fields), in the order the
// controller's own listeners hear it. An unknown name hears nothing.
#include <functional>
#include <string_view>

#include "framework/traced_event.h"
#include "game/controller.h"
#include "game/event_log.h"

namespace nt::testing {

namespace detail {
template <class... Es>
Connection listenByName(game::Controller& controller, std::string_view name,
                        const std::function<void(const Event&)>& handler, const Signals<Es...>*) {
  Connection out;
  (void)((Es::name == name ? (out = controller.on<Es>([handler](const Es& e) { handler(game::tracedEvent(e)); }), true)
                           : false) ||
         ...);
  return out;
}
}  // namespace detail

[[nodiscard]] inline Connection listenByName(game::Controller& controller, std::string_view name,
                                             std::function<void(const Event&)> handler) {
  return detail::listenByName(controller, name, handler, static_cast<const game::ControllerSignals*>(nullptr));
}

}  // namespace nt::testing
