#pragma once

#include "engine/math/color.h"

namespace app {

/// Component-wise product: a tint applied to a colour (alpha included).
constexpr eng::Color tinted(eng::Color color, eng::Color tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

/// Straight blend from `a` (t = 0) to `b` (t = 1), alpha included.
constexpr eng::Color mix(eng::Color a, eng::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace app
