#include "game/player/traffic_car_damage_receiver.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/player/rocket_colision_checker.h"

namespace game {

void TrafficCarDamageReceiver::onDestroyed() {
    // A scene without the hub, or a hub without the checker, still loses the car, uncounted.
    if (eng::Object* controls = scene().findWithTag("controls"))
        if (auto* checker = controls->getComponent<RocketColisionChecker>()) checker->show_damgaecar(&object());
    object().setActive(false);
}

}  // namespace game
