#pragma once

#include "engine/core/component.h"

namespace plat {
class BikeController;
}

/// Spins a motorbike wheel (its own object, about its local X axis, the axle) in step with the bike's
/// speed. The turn per frame is the physics step's length times ten times the speed, so it does not
/// depend on how long the frame took.
class Transformback_Tire : public eng::Component {
public:
    /// The motorbike whose speed is read every frame.
    eng::Ref<plat::BikeController> bikeScript;

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void update() override;
};
