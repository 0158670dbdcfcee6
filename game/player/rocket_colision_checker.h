#pragma once

#include "engine/core/component.h"

namespace eng {
class Object;
}

/// Blows up traffic cars. Carried by the rockets, it destroys the traffic car (tagged "TrafficCar")
/// a rocket runs into, unless something hid that car earlier in the same step; one more sits on the
/// object tagged "controls", where the traffic cars' damage receivers find it when the weapons'
/// projectiles have worn a car down.
///
/// A destroyed car is counted in `RoboTransformControler_Vorn17::carshitcount` and hidden; a copy of
/// the explosion stands in its place, and a copy of the wreck flies apart there, every part on its own
/// with a random push that never points down, and is gone 2 s later. The rocket is left alone: stopping
/// or removing it is not this component's business.
class RocketColisionChecker : public eng::Component {
public:
    /// The explosion's template; its copy is never removed here (it removes itself).
    eng::Ref<eng::Object> bulletCarExplosion;
    /// The wreck's template, made of parts, each of which may fly off alone.
    eng::Ref<eng::Object> dummyCar;
    /// Kept with the rockets' settings; nothing uses it.
    eng::Ref<eng::Object> bulletImpactFX;

    /// Destroys `colinfo` as a rocket hit would, without asking what it is.
    void show_damgaecar(eng::Object* colinfo);

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void onCollisionEnter(const eng::Collision& collision) override;

private:
    /// The wreck's root and every part below it, each set loose with its own push and removed later.
    void scatterWreck(eng::Object& wreck);
};

namespace game {

/// Gives a rocket template the car destruction of the one on the "controls" object (the same
/// explosion and wreck), so every rocket copied from it destroys the traffic car it hits.
void armRocket(eng::Object& rocketTemplate, const RocketColisionChecker& onControls);

}  // namespace game
