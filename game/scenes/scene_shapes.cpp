/*
 * Holds the lowest-level builders for scene objects: one makes a coloured primitive mesh, the
 * other two make UI rectangles that are either pinned to a point or stretched over the parent.
 * Each creates a named child and returns it, so callers can add further components.
 */
#include "game/scenes/scene_shapes.h"

#include "engine/core/scene.h"
#include "engine/media/renderers.h"
#include "engine/ui/rect_transform.h"

namespace game {

eng::Object* shape(eng::Scene& scene, eng::Object* parent, const std::string& name, eng::Vec3 at, eng::Vec3 size,
                   eng::Color color, eng::MeshShape mesh) {
    eng::Object* o = scene.createObject(name, parent);
    o->transform().setLocalPosition(at);
    o->transform().setLocalScale(size);
    o->addComponent<eng::MeshFilter>()->mesh = eng::Mesh::primitive(mesh);
    o->addComponent<eng::MeshRenderer>()->material.color = color;
    return o;
}

eng::Object* uiElement(eng::Scene& scene, eng::Object* parent, const std::string& name, const UiPlace& place) {
    eng::Object* o = scene.createObject(name, parent);
    auto* rect = o->addComponent<eng::RectTransform>();
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the element's
    // full size.
    rect->anchorMin = rect->anchorMax = place.anchor;
    rect->sizeDelta = place.size;
    rect->setAnchoredPosition(place.position);
    return o;
}

eng::Object* uiGroup(eng::Scene& scene, eng::Object* parent, const std::string& name) {
    eng::Object* o = scene.createObject(name, parent);
    auto* rect = o->addComponent<eng::RectTransform>();
    rect->anchorMin = {0, 0};
    // Anchors on opposite corners with a zero sizeDelta make the rectangle follow the parent's
    // size.
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    return o;
}

}  // namespace game
