#pragma once

namespace eng {

/// A colour with straight (not premultiplied) alpha, each channel 0..1. Shared by the UI (text,
/// images) and the 3D side (materials, sprites, camera backgrounds).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }

    friend constexpr bool operator==(Color a, Color b) = default;
};

}  // namespace eng
