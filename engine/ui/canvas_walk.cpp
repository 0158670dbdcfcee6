#include "engine/ui/canvas_walk.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace eng {

namespace {

void walk(const Object& object, const std::function<void(const Object&)>& visit) {
    if (!object.activeInHierarchy()) return;
    visit(object);
    for (std::size_t i = 0; i < object.childCount(); ++i) walk(*object.child(i), visit);
}

}  // namespace

bool isShown(const Component* component) { return component && component->isActiveAndEnabled(); }

std::vector<const Object*> canvasesInDrawingOrder(const Scene& scene) {
    std::vector<const Object*> canvases;
    for (const auto& root : scene.roots())
        if (isShown(root->getComponent<Canvas>())) canvases.push_back(root.get());
    std::stable_sort(canvases.begin(), canvases.end(), [](const Object* a, const Object* b) {
        return a->getComponent<Canvas>()->sortingOrder < b->getComponent<Canvas>()->sortingOrder;
    });
    return canvases;
}

void forEachCanvasObject(const Scene& scene, const std::function<void(const Object&)>& visit) {
    for (const Object* canvas : canvasesInDrawingOrder(scene)) walk(*canvas, visit);
}

}  // namespace eng
