#pragma once
// Easing curves: progress 0..1 in, eased progress out; every curve gives
// exactly 0 at 0 and exactly 1 at 1.
#include <cmath>
#include <functional>

namespace nt {

using Easing = double (*)(double t);

namespace easing {

inline double linear(double t) { return t; }
// start + change * (1 - 2^(-10 t)), exactly the end value at t = 1.
inline double outExpo(double t) { return t >= 1 ? 1 : 1 - std::pow(2.0, -10.0 * t); }
inline double outQuad(double t) { return t * (2 - t); }
inline double inOutQuad(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }

}  // namespace easing
}  // namespace nt
