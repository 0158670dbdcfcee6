#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/media/audio_clip.h"

namespace plat {

/// Something that takes damage (a traffic car). Each time its object is enabled it starts again at
/// `maxHitPoints`. Each hit taken while its hit points are not below 0 plays one of its hit sounds,
/// chosen at random, at its position, and subtracts the damage; the first time the points reach 0 or
/// less since it was enabled, `onDestroyed` runs, once.
///
/// `onDestroyed` is the extension point for the game's receiver; this one does nothing more.
class DamageReceiver : public eng::Component {
public:
    float maxHitPoints = 100;
    std::vector<std::shared_ptr<const eng::AudioClip>> hitSounds;

    float hitPoints() const { return hitPoints_; }
    bool isDestroyed() const { return destroyed_; }
    /// A hit of `damage` points, from a projectile or the game.
    void applyDamage(float damage);

protected:
    void onEnable() override;
    /// The points reached 0 or less for the first time since the object was enabled.
    virtual void onDestroyed() {}

private:
    float hitPoints_ = 0;
    bool destroyed_ = false;
};

}  // namespace plat
