#include "game/consent/game_id.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"

void GameId::awake() {
    runtime().log().info(gameid);
    runtime().device().prefs().setString("GameId", gameid);
}
