#include "game/scenes/crate_drop.h"

#include "engine/core/scene.h"
#include "engine/media/renderers.h"
#include "engine/media/shaders.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/level/spawner.h"
#include "game/models/models.h"
#include "game/scenes/city_layout.h"
#include "game/scenes/scene_shapes.h"

namespace game {

namespace {

// The spawner scales each copy by 5 to 19, so the template is a fifth of a unit-sized crate.
constexpr float kTemplateSize = 0.2f;
constexpr float kCrateMass = 60;
const eng::Color kCrateColor{0.36f, 0.34f, 0.22f, 1};
const eng::Color kDropZonePaint{0.95f, 0.75f, 0.1f, 1};

eng::Object* buildCrateTemplate(eng::Scene& scene) {
    eng::Object* crate = scene.createTemplate("EnemyCrate");
    crate->setTag("Enemy");
    crate->addComponent<eng::BoxCollider>(eng::Vec3{kTemplateSize, kTemplateSize, kTemplateSize})
        ->setCenter({0, kTemplateSize / 2, 0});
    crate->addComponent<eng::RigidBody>()->setMass(kCrateMass);
    eng::Object* model = scene.createObject("model", crate);
    model->transform().setLocalScale({kTemplateSize, kTemplateSize, kTemplateSize});
    buildModel(scene, *model, ModelKind::SupplyCrate, kCrateColor);
    return crate;
}

}  // namespace

eng::Object* buildCrateDrop(eng::Scene& scene, const CityLayout& city, eng::Vec3 at) {
    const CityLayout::Plaza& plaza = city.plaza;
    eng::Object* drop = scene.createObject("Spawner (crate drop)");
    drop->transform().setPosition(at);
    // Where the level designer sees the drop; the spawner hides it in play.
    drop->addComponent<eng::MeshFilter>()->mesh = eng::Mesh::primitive(eng::MeshShape::Sphere);
    drop->addComponent<eng::MeshRenderer>()->material.color = kDropZonePaint;
    // The painted ring the crates fall into stays: it tells the player where to look.
    const float ring = 2.0f * static_cast<float>(plaza.crateRadius) + 4;
    shape(scene, drop, "dropzone", {0, 0.005f, 0}, {ring, 0.01f, ring}, kDropZonePaint, eng::MeshShape::Cylinder)
        ->getComponent<eng::MeshRenderer>()
        ->material.shader = eng::kUnlitShader;
    shape(scene, drop, "dropzone inside", {0, 0.01f, 0}, {ring - 1.2f, 0.01f, ring - 1.2f}, plaza.paving,
          eng::MeshShape::Cylinder);

    auto* spawner = drop->addComponent<Spawner>();
    spawner->ObjectSpawn = buildCrateTemplate(scene);
    spawner->ObjectCount = static_cast<float>(plaza.crates);
    spawner->TimeSpawn = plaza.crateInterval;
    spawner->Radiun = plaza.crateRadius;
    return drop;
}

}  // namespace game
