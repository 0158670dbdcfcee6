#pragma once

#include "engine/core/component.h"

namespace plat {

/// A launched round: flies by its rigid body, hands its damage to the first damage receiver it hits
/// (on the object hit or a parent of it; a switched-off receiver takes none), once, and removes itself
/// `lifetime` seconds after launch.
class Projectile : public eng::Component {
public:
    float damage = 40;
    /// Seconds of game time from launch to removal.
    float lifetime = 5;

    bool hasHit() const { return hit_; }

protected:
    void awake() override;
    void onCollisionEnter(const eng::Collision& collision) override;

private:
    bool hit_ = false;
};

}  // namespace plat
