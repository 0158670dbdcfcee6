/*
 * Fires a rocket by copying a template at the muzzle and giving the copy's rigid body its launch
 * velocity, after playing the launch sound.
 */
#include "game/player/rocketbombing.h"

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/scene.h"
#include "engine/media/audio_source.h"
#include "engine/physics/rigid_body.h"

void Rocketbombing::onfirerocket() {
    if (player && rocketsound) player->playOneShot(rocketsound);
    // The sound has already played by now, so a launcher without a template or muzzle is still
    // heard.
    if (!bullet || !muzzlePoint) return;
    const eng::Transform& muzzle = muzzlePoint->transform();
    eng::Object* rocket = scene().instantiate(bullet->object(), muzzle.position(), muzzle.rotation());
    if (auto* body = rocket->getComponent<eng::RigidBody>()) body->setVelocity(muzzle.forward() * speed);
}

void Rocketbombing::remapReferences(eng::ReferenceRemap& remap) {
    remap(bullet);
    remap(muzzlePoint);
    remap(player);
}
