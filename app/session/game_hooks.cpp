/*
 * Binds both hooks directly to the game's level index functions.
 */
#include "app/session/game_hooks.h"

#include "game/level/global_scripts.h"

namespace app {

GameHooks gameHooks() { return {game::currentLevelIndex, game::setCurrentLevelIndex}; }

}  // namespace app
