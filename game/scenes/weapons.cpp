#include "game/scenes/weapons.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/media/audio_source.h"
#include "engine/media/renderers.h"
#include "engine/media/shaders.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/player/shot_reporting_launcher.h"
#include "game/scenes/packaged_sound.h"
#include "game/scenes/scene_shapes.h"
#include "game/scenes/sounds.h"
#include "game/scenes/weapon_icons.h"
#include "platform/weapons/projectile.h"

namespace game {

namespace {

using eng::Color;
using eng::Object;
using eng::Vec3;

struct WeaponSpec {
    const char* name;
    std::string_view sound;
    float fireRate;
    int magazineSize;  // 0: never runs dry
    float reloadTime;
    float projectileSpeed;
    float spread;
    float damage;
    // The round: a glowing shape at least as long as it flies in one physics step (0.02 s), so it
    // cannot pass through a car between two steps.
    eng::MeshShape roundShape;
    Vec3 roundSize;
    Color roundColor;
};

const WeaponSpec kWeapons[kWeaponCount] = {
    {"machinegun",
     sounds::kGun,
     10,
     30,
     1.5f,
     100,
     1.5f,
     20,
     eng::MeshShape::Box,
     {0.3f, 0.3f, 2.0f},
     {1, 0.86f, 0.24f, 1}},
    {"cannon",
     sounds::kCannon,
     1.5f,
     6,
     2,
     70,
     0,
     100,
     eng::MeshShape::Sphere,
     {1.0f, 1.0f, 1.4f},
     {1, 0.55f, 0.16f, 1}},
    {"laser", sounds::kLaser, 6, 0, 0, 110, 0, 25, eng::MeshShape::Box, {0.22f, 0.22f, 2.2f}, {0.35f, 0.9f, 1, 1}},
    {"flak",
     sounds::kScatter,
     3,
     12,
     2,
     90,
     4,
     35,
     eng::MeshShape::Sphere,
     {0.7f, 0.7f, 1.6f},
     {0.47f, 0.94f, 0.43f, 1}},
};

// The models in the robot's right hand, by weapon: what the player sees the robot holding.
struct HandModel {
    Vec3 size;
    Color color;
    eng::MeshShape mesh;
};
const HandModel kHandModels[kWeaponCount] = {
    {{0.35f, 0.35f, 1.5f}, {0.2f, 0.21f, 0.23f, 1}, eng::MeshShape::Box},
    {{0.7f, 0.7f, 1.6f}, {0.42f, 0.45f, 0.28f, 1}, eng::MeshShape::Sphere},
    {{0.3f, 0.45f, 1.3f}, {0.85f, 0.88f, 0.9f, 1}, eng::MeshShape::Box},
    {{0.6f, 0.3f, 1.2f}, {0.25f, 0.4f, 0.22f, 1}, eng::MeshShape::Box},
};

void glow(Object* part) { part->getComponent<eng::MeshRenderer>()->material.shader = eng::kUnlitShader; }

Object* buildRound(eng::Scene& scene, const WeaponSpec& spec) {
    Object* round = scene.createTemplate(std::string(spec.name) + "_round");
    glow(shape(scene, round, "round", {}, spec.roundSize, spec.roundColor, spec.roundShape));
    auto* body = round->addComponent<eng::RigidBody>();
    body->setMass(0.5f);
    body->setUseGravity(false);
    body->setConstraints(eng::Freeze::Rotation);
    round->addComponent<eng::BoxCollider>(spec.roundSize);
    auto* projectile = round->addComponent<plat::Projectile>();
    projectile->damage = spec.damage;
    projectile->lifetime = 3;
    return round;
}

Object* buildLauncher(eng::Scene& scene, const WeaponSpec& spec) {
    Object* weapon = scene.createObject(spec.name);
    weapon->addComponent<eng::AudioSource>();
    Object* flash =
        shape(scene, weapon, "flash", {0, 0, 0.3f}, {0.6f, 0.6f, 0.6f}, spec.roundColor, eng::MeshShape::Sphere);
    glow(flash);
    flash->setActive(false);
    auto* launcher = weapon->addComponent<ShotReportingLauncher>();
    launcher->fireRate = spec.fireRate;
    launcher->magazineSize = spec.magazineSize;
    launcher->reloadTime = spec.reloadTime;
    launcher->projectile = buildRound(scene, spec);
    launcher->projectileSpeed = spec.projectileSpeed;
    launcher->spread = spec.spread;
    launcher->muzzleEffect = flash;
    launcher->fireSound = packagedSound(scene, spec.sound);
    return weapon;
}

}  // namespace

GameplayWeapons buildWeapons(eng::Scene& scene, Object& robot) {
    GameplayWeapons out;
    // In the right hand, just behind the rocket nozzle that the weapons fire from.
    const Vec3 hand{1.9f, 3.05f, 0.1f};
    for (int i = 0; i < kWeaponCount; ++i) {
        const WeaponSpec& spec = kWeapons[i];
        out.launchers.push_back(buildLauncher(scene, spec));
        const HandModel& look = kHandModels[i];
        Object* model = shape(scene, &robot, std::string("weapon_") + spec.name, hand + Vec3{0, 0, look.size.z / 2},
                              look.size, look.color, look.mesh);
        model->setActive(i == 0);
        out.robotModels.push_back(model);
        out.icons.push_back(weaponIcon(static_cast<Weapon>(i)));
    }
    return out;
}

}  // namespace game
