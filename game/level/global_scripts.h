#pragma once

/// The level the player chose, carried from the level selection into the gameplay scene and from one
/// level to the next. A holder of statics only: nothing makes an instance of it.
///
/// Indices 0 to 4 are the five levels of mission group one, 5 to 9 those of group two; every per-level
/// table of the game (time limit, cars to shoot, the plane and helicopter lock, the progress rule) is
/// read with it. It lives for the run and is never stored.
class GlobalScripts {
public:
    GlobalScripts() = delete;

    /// Written by the level buttons before the gameplay scene loads and by Next (+1); read by whoever
    /// needs it at the moment it runs. 0 at the start of a run.
    static int CurrLevelIndex;
};

namespace game {

/// The level index as the headless driver reads it for its `state` records.
int currentLevelIndex();
/// The driver's `--level`: sets the level index before the first scene loads.
void setCurrentLevelIndex(int level);

}  // namespace game
