#pragma once

#include "engine/ui/vec2.h"

namespace eng {

/// An axis-aligned rectangle: the corner with the smallest coordinates (the bottom-left, since y
/// points up on the canvas and in pictures) and the size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    /// The point at a fraction of the size: (0, 0) the bottom-left corner, (1, 1) the top-right.
    constexpr Vec2 pointAt(Vec2 fraction) const { return {x + width * fraction.x, y + height * fraction.y}; }
    /// Edges count as inside, so a tap on the border of a button hits it.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }

    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

}  // namespace eng
