#pragma once

#include "platform/weapons/damage_receiver.h"

namespace game {

/// The weapons' damage receiver as the traffic cars carry it: worn down to nothing (100 hit points by
/// default), the car is handed to the `RocketColisionChecker` on the object tagged "controls", which
/// counts and blows it up, and the car is hidden. Shown again, it takes its full hit points back and
/// can be destroyed, and counted, once more.
class TrafficCarDamageReceiver : public plat::DamageReceiver {
protected:
    void onDestroyed() override;
};

}  // namespace game
