#pragma once

#include <functional>

namespace app {

/// What the front ends read and set of the game's own state, which lives above the engine.
struct GameHooks {
    /// The current level index, for `state` records; absent until the game provides it.
    std::function<int()> currentLevel;
    /// Sets the level index (`--level`).
    std::function<void(int)> setLevel;
};

/// The game's own hooks: its shared level state.
GameHooks gameHooks();

}  // namespace app
