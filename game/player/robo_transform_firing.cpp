// Firing from the current form and the hit counter it refreshes.
#include "engine/core/object.h"
#include "engine/media/animator.h"
#include "engine/ui/text.h"
#include "game/level/game_dialogs_vorn17.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "game/player/rocketbombing.h"

namespace {

// Destroyed cars are counted at once, but the counter and the win wait for this long after a shot,
// so a rocket in flight has time to land first.
constexpr float kHitRefreshDelay = 6;

}  // namespace

void RoboTransformControler_Vorn17::onfire() {
    eng::Object* nozzle = current_obj ? current_obj->findChild("rocketnozzle") : nullptr;
    auto* launcher = nozzle ? nozzle->getComponent<Rocketbombing>() : nullptr;
    if (!launcher) return;  // a form that cannot fire neither animates nor counts a shot
    launcher->onfirerocket();
    playFireAnimation();
    invoke(&RoboTransformControler_Vorn17::updatecarhittext, kHitRefreshDelay);
}

void RoboTransformControler_Vorn17::onfirewithweaponsystem() {
    playFireAnimation();
    invoke(&RoboTransformControler_Vorn17::updatecarhittext, kHitRefreshDelay);
}

void RoboTransformControler_Vorn17::updatecarhittext() {
    if (TotalCarstext) TotalCarstext->setText(std::to_string(carshitcount) + "/" + std::to_string(totalcarhit));
    if (carshitcount < totalcarhit) return;
    if (GameDialogs_Vorn17* outcome = dialogs()) outcome->Dia_Success();
}

void RoboTransformControler_Vorn17::playFireAnimation() const {
    if (!current_obj || current_obj->name() != "robot") return;
    if (auto* animator = current_obj->getComponent<eng::Animator>()) animator->setTrigger("fireplay");
}
