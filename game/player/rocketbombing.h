#pragma once

#include <memory>

#include "engine/core/component.h"

namespace eng {
class AudioSource;
class Object;
class RigidBody;
struct AudioClip;
}  // namespace eng

/// A form's simple rocket launcher, on its "rocketnozzle" child: one rocket per press of fire.
/// The rocket flies by its own rigid body; whatever removes it travels with the template.
class Rocketbombing : public eng::Component {
public:
    /// The rocket that is copied for each shot.
    eng::Ref<eng::RigidBody> bullet;
    /// Where the rocket starts and which way it flies.
    eng::Ref<eng::Object> muzzlePoint;
    /// Launch speed, world units per second.
    float speed = 10;
    std::shared_ptr<const eng::AudioClip> rocketsound;
    eng::Ref<eng::AudioSource> player;

    /// Launches one rocket from the muzzle along its forward direction.
    void onfirerocket();

    void remapReferences(eng::ReferenceRemap& remap) override;
};
