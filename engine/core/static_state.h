#pragma once

#include <functional>

namespace eng {

/// The game keeps state that crosses scenes in class statics, as the original code did. Each class with
/// such statics registers a reset beside their definitions, so that "a new run of the program" is one
/// call (tests, the headless driver between runs):
///
///     const eng::StaticReset levelReset([] { GlobalScripts::CurrLevelIndex = 0; });
class StaticReset {
public:
    explicit StaticReset(std::function<void()> reset);
};

/// Puts every registered static back to its value at program start.
void resetStatics();

}  // namespace eng
