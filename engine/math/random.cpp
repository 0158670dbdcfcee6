#include "engine/math/random.h"

namespace eng {

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(engine_() >> 8) / 16777215.0f;
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift keeps the draw unbiased enough for a game and identical everywhere.
    const std::uint64_t draw = (static_cast<std::uint64_t>(engine_()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(draw));
}

}  // namespace eng
