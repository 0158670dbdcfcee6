/*
 * Holds the one shared level index, sets it back to 0 on a static reset, and wraps it in two plain
 * functions.
 */
#include "game/level/global_scripts.h"

#include "engine/core/static_state.h"

int GlobalScripts::CurrLevelIndex = 0;

namespace {

const eng::StaticReset reset([] { GlobalScripts::CurrLevelIndex = 0; });

}  // namespace

namespace game {

int currentLevelIndex() { return GlobalScripts::CurrLevelIndex; }

void setCurrentLevelIndex(int level) { GlobalScripts::CurrLevelIndex = level; }

}  // namespace game
