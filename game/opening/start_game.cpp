/*
 * Carries out the opening in one call: awake goes straight into stopstartanim, which finds the
 * object tagged MainCamera again and works through the camera, timer and dialogs on it. A
 * component that is absent is skipped without stopping the rest.
 */
#include "game/opening/start_game.h"

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/level/game_dialogs_vorn17.h"
#include "game/level/time_controller.h"
#include "game/player/smooth_follow.h"

namespace {

constexpr float kOpeningDistance = 27.5f;
constexpr float kOpeningHeight = 10;

}  // namespace

void Start_game::awake() {
    eng::Object* hub = scene().findWithTag("MainCamera");
    if (!hub) {
        runtime().log().error("Start_game: no object tagged MainCamera; the level opens without its opening view");
        return;
    }
    if (auto* follow = hub->getComponent<SmoothFollow>()) follow->setEnabled(true);
    stopstartanim();
}

void Start_game::stopstartanim() {
    stopAllRoutines();
    eng::Object* hub = scene().findWithTag("MainCamera");
    // With no tagged object the step ends here, so this object stays active.
    if (!hub) return;
    auto* follow = hub->getComponent<SmoothFollow>();
    if (follow) follow->setEnabled(false);
    if (auto* timer = hub->getComponent<TimeController>()) timer->setEnabled(true);
    if (follow) {
        follow->setEnabled(true);
        follow->CameraSwitch(follow->playercam, 0, 0);
        // The later of the two switches, so the opening view is the one asked for last.
        follow->CameraSwitch(maincam, kOpeningDistance, kOpeningHeight);
    }
    if (auto* dialogs = hub->getComponent<GameDialogs_Vorn17>()) dialogs->ShowUI();
    object().setActive(false);
}

void Start_game::remapReferences(eng::ReferenceRemap& remap) { remap(maincam); }
