#pragma once

#include <cstdint>
#include <random>

namespace eng {

/// The run's one source of random draws. Seeded once per run (the headless driver's `--seed`), so the
/// same seed gives the same game. The mapping from the generator to numbers is our own, so a draw is
/// the same on every standard library.
class Random {
public:
    explicit Random(std::uint32_t seed = 0) : engine_(seed) {}

    void seed(std::uint32_t seed) { engine_.seed(seed); }

    /// A float in [min, max], both ends included (the engine's float range).
    float range(float min, float max);
    /// An int in [min, max): the upper end excluded (the engine's int range); min when max <= min.
    int range(int min, int max);
    /// A float in [0, 1].
    float value();

private:
    std::mt19937 engine_;
};

}  // namespace eng
