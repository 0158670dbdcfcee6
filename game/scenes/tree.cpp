/*
 * Builds a tree from a parent object carrying the collider and two drawn children, so one scale on
 * the parent resizes the whole tree.
 */
#include "game/scenes/tree.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/scenes/scene_shapes.h"

namespace game {

namespace {

const eng::Color kTrunkColor{0.4f, 0.28f, 0.18f, 1};
const eng::Color kLeafColor{0.2f, 0.45f, 0.2f, 1};

}  // namespace

eng::Object* buildTree(eng::Scene& scene, eng::Object* parent, eng::Vec3 at, float scale) {
    eng::Object* tree = scene.createObject("tree", parent);
    tree->transform().setLocalPosition(at);
    tree->transform().setLocalScale({scale, scale, scale});
    // Spans heights 0 to 3, the trunk alone; the crown, from 2.7 to 5.3, has no collider of its
    // own.
    tree->addComponent<eng::BoxCollider>(eng::Vec3{0.5f, 3, 0.5f})->setCenter({0, 1.5f, 0});
    shape(scene, tree, "trunk", {0, 1.5f, 0}, {0.4f, 3, 0.4f}, kTrunkColor, eng::MeshShape::Cylinder);
    shape(scene, tree, "crown", {0, 4, 0}, {2.6f, 2.6f, 2.6f}, kLeafColor, eng::MeshShape::Sphere);
    return tree;
}

}  // namespace game
