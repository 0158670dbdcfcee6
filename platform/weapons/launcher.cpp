#include "platform/weapons/launcher.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/media/audio_source.h"
#include "engine/physics/rigid_body.h"

namespace plat {

bool Launcher::shoot() {
    if (!isActiveAndEnabled() || !(fireRate > 0)) return false;
    const double now = runtime().clock().time();
    if (isReloading() || now + eng::Clock::kEpsilon < nextShot_) return false;
    if (magazineSize > 0 && ammo() <= 0) {
        startReload();  // the magazine was made smaller than what it had already fired
        return false;
    }

    // Held fire keeps the cadence exact although frames do not fall on it; the first shot, or one after
    // a pause, starts it afresh.
    const double interval = 1.0 / fireRate;
    nextShot_ = now - nextShot_ < interval ? nextShot_ + interval : now + interval;

    if (fireSound)
        if (auto* source = getComponent<eng::AudioSource>()) source->playOneShot(fireSound);
    if (muzzleEffect) {
        muzzleEffect->setActive(true);
        invoke(&Launcher::hideMuzzleEffect, muzzleEffectTime);
        onMuzzleEffect();
    }
    if (projectile)
        for (int i = 0; i < projectilesPerShot; ++i) launch(*projectile);

    if (magazineSize > 0 && ++spent_ >= magazineSize) startReload();
    return true;
}

void Launcher::launch(eng::Object& original) {
    const eng::Transform& barrel = transform();
    eng::Quat aim = barrel.rotation();
    if (spread > 0) {
        eng::Random& random = runtime().random();
        aim = aim * eng::fromEuler({random.range(-spread, spread), random.range(-spread, spread), 0});
    }
    eng::Object* copy = scene().instantiate(original, barrel.position(), aim);
    if (auto* body = copy->getComponent<eng::RigidBody>())
        body->setVelocity(aim * eng::Vec3::forward() * projectileSpeed);
    onProjectileLaunched(*copy);
}

void Launcher::hideMuzzleEffect() {
    if (muzzleEffect) muzzleEffect->setActive(false);
}

void Launcher::startReload() {
    reloading_ = true;
    invoke(&Launcher::finishReload, reloadTime);
}

void Launcher::finishReload() {
    spent_ = 0;
    reloading_ = false;
}

void Launcher::remapReferences(eng::ReferenceRemap& remap) {
    remap(projectile);
    remap(muzzleEffect);
}

}  // namespace plat
