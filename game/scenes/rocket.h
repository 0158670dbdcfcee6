#pragma once

#include "engine/core/component.h"

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace game {

/// How fast the forms' rockets leave the muzzle, world units per second: well ahead of a car on the
/// ring roads and of the plane at full speed, so a rocket aimed a little ahead of a car meets it.
inline constexpr float kRocketSpeed = 80;
/// Seconds a rocket flies before it is removed (320 m at its speed, past the city's middle).
inline constexpr float kRocketLifetime = 4;

/// Removes its object `lifetime` seconds of game time after the object came to life (for a copy of a
/// template: after it was made).
class RocketLifetime : public eng::Component {
public:
    float lifetime = kRocketLifetime;

protected:
    void awake() override;
};

/// The forms' rocket, as the template `Rocketbombing` copies: the rocket's look with its flame and
/// trail, a rigid body that flies straight (no gravity, no tumbling), a box collider along its length
/// that reports what it strikes, and its lifetime.
eng::Object* buildRocketTemplate(eng::Scene& scene);

}  // namespace game
