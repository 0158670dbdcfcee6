#pragma once

#include <cstddef>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/player/rocketbombing.h"

namespace bench {

/// Keeps a number of the robot's rockets in the air over the gameplay scene. They leave from one of 20
/// points in a row above the robot, aimed up and out over the city, so rockets that leave together
/// never start inside each other.
class RocketSalvo {
public:
    explicit RocketSalvo(eng::Scene& scene)
        : scene_(scene),
          nozzle_(scene.find("robot")->findChild("rocketnozzle")),
          launcher_(nozzle_->getComponent<Rocketbombing>()) {}

    std::size_t inFlight() const { return scene_.findAll("rocket").size(); }
    void topUp(std::size_t wanted) {
        while (inFlight() < wanted) {
            const int slot = shots_++ % 20;
            nozzle_->transform().setLocalPosition({static_cast<float>(slot - 10) * 3, 12, 2});
            nozzle_->transform().setLocalEulerAngles({-30, static_cast<float>(slot - 10) * 4, 0});
            launcher_->onfirerocket();
        }
    }

private:
    eng::Scene& scene_;
    eng::Object* nozzle_;
    Rocketbombing* launcher_;
    int shots_ = 0;
};

}  // namespace bench
