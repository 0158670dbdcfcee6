#include "platform/weapons/projectile.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collision.h"
#include "platform/weapons/damage_receiver.h"

namespace plat {

// Awake runs as the launcher copies the template, so the lifetime counts from the launch itself.
void Projectile::awake() { scene().destroy(&object(), lifetime); }

void Projectile::onCollisionEnter(const eng::Collision& collision) {
    if (hit_) return;
    for (eng::Object* o = collision.object; o; o = o->parent()) {
        auto* receiver = o->getComponent<DamageReceiver>();
        if (receiver && receiver->isActiveAndEnabled()) {
            hit_ = true;
            receiver->applyDamage(damage);
            return;
        }
    }
}

}  // namespace plat
