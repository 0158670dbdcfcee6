#include "game/level/global_scripts.h"

#include "engine/core/static_state.h"

int GlobalScripts::CurrLevelIndex = 0;

namespace {

[[maybe_unused]] const bool registered =
    (eng::registerStaticReset([] { GlobalScripts::CurrLevelIndex = 0; }), true);

}  // namespace

int currentLevelIndex() { return GlobalScripts::CurrLevelIndex; }

void setCurrentLevelIndex(int level) { GlobalScripts::CurrLevelIndex = level; }
