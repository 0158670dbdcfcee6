#include "game/scenes/car_wreck.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/media/renderers.h"
#include "engine/physics/collider.h"
#include "game/models/models.h"

namespace game {

namespace {

// Share of a part's size its box takes: parts that touch in the model start apart (or nearly) for physics, so
// nothing but the blast itself sends them flying.
constexpr float kPartBoxShare = 0.8f;

void addPartBoxes(eng::Object& part) {
    // A part's mesh is the unit shape scaled by the part, so a box of the same share fits any of them.
    if (part.getComponent<eng::MeshRenderer>()) part.addComponent<eng::BoxCollider>(eng::Vec3::one() * kPartBoxShare);
    for (std::size_t i = 0; i < part.childCount(); ++i) addPartBoxes(*part.child(i));
}

}  // namespace

eng::Object* buildCarWreckTemplate(eng::Scene& scene) {
    eng::Object* wreck = scene.createTemplate("dummyCar");
    buildModel(scene, *wreck, ModelKind::Wreck, {});
    addPartBoxes(*wreck);
    return wreck;
}

}  // namespace game
