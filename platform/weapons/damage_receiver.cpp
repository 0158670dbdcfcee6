#include "platform/weapons/damage_receiver.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "platform/weapons/sound_at_point.h"

namespace plat {

void DamageReceiver::onEnable() {
    hitPoints_ = maxHitPoints;
    destroyed_ = false;
}

void DamageReceiver::applyDamage(float damage) {
    if (hitPoints_ < 0) return;
    if (!hitSounds.empty()) {
        const int pick = runtime().random().range(0, static_cast<int>(hitSounds.size()));
        playClipAtPoint(scene(), hitSounds[static_cast<std::size_t>(pick)], transform().position());
    }
    hitPoints_ -= damage;
    if (hitPoints_ <= 0 && !destroyed_) {
        destroyed_ = true;
        onDestroyed();
    }
}

}  // namespace plat
