#include "game/player/shot_reporting_launcher.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/player/robo_transform_controler_vorn17.h"

namespace game {

void ShotReportingLauncher::onMuzzleEffect() { reportShot(); }

void ShotReportingLauncher::onProjectileLaunched(eng::Object&) { reportShot(); }

void ShotReportingLauncher::reportShot() {
    eng::Object* hub = scene().findWithTag("controls");
    if (!hub) return;
    if (auto* controller = hub->getComponent<RoboTransformControler_Vorn17>()) controller->onfirewithweaponsystem();
}

}  // namespace game
