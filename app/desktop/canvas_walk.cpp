#include "app/desktop/canvas_walk.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace app {

namespace {

void walk(const eng::Object& object, const std::function<void(const eng::Object&)>& visit) {
    if (!object.activeInHierarchy()) return;
    visit(object);
    for (std::size_t i = 0; i < object.childCount(); ++i) walk(*object.child(i), visit);
}

}  // namespace

bool isShown(const eng::Component* component) { return component && component->isActiveAndEnabled(); }

std::vector<const eng::Object*> canvasesInDrawingOrder(const eng::Scene& scene) {
    std::vector<const eng::Object*> canvases;
    for (const auto& root : scene.roots())
        if (isShown(root->getComponent<eng::Canvas>())) canvases.push_back(root.get());
    std::stable_sort(canvases.begin(), canvases.end(), [](const eng::Object* a, const eng::Object* b) {
        return a->getComponent<eng::Canvas>()->sortingOrder < b->getComponent<eng::Canvas>()->sortingOrder;
    });
    return canvases;
}

void forEachCanvasObject(const eng::Scene& scene, const std::function<void(const eng::Object&)>& visit) {
    for (const eng::Object* canvas : canvasesInDrawingOrder(scene)) walk(*canvas, visit);
}

}  // namespace app
