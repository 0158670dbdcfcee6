#include "game/level/mission_fail.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/device/log.h"
#include "engine/physics/collider.h"
#include "game/level/game_dialogs_vorn17.h"

void MissionFail::onTriggerEnter(eng::Collider& other) {
    if (other.object().tag() != "Player") return;
    eng::Log& log = runtime().log();
    log.info("col");
    // The hub is looked up at the moment of use; the dialogs decide only once whether the level failed.
    eng::Object* hub = scene().findWithTag("MainCamera");
    GameDialogs_Vorn17* dialogs = hub ? hub->getComponent<GameDialogs_Vorn17>() : nullptr;
    if (!dialogs) {
        log.error("MissionFail: no GameDialogs_Vorn17 on an object tagged \"MainCamera\"; the level can't be failed");
        return;
    }
    dialogs->Dia_Failed();
}
