#pragma once

#include "engine/core/component.h"

namespace plat {

/// The motorbike's own chase camera: sits on the camera object and, while enabled, keeps the camera
/// behind and above its target along the target's heading, gliding there, looking just above it.
/// The game switches it on for the bike and off for the follow camera's turn.
class BikeCamera : public eng::Component {
public:
    eng::Ref<eng::Object> target;
    /// World units behind and above the target.
    float distance = 6;
    float height = 2.5f;
    /// World units above the target's origin the camera looks at.
    float lookHeight = 1;
    /// How fast the camera closes on its place, per second.
    float damping = 6;

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    /// After the bike moved this frame.
    void lateUpdate() override;
};

}  // namespace plat
