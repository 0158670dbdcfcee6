#pragma once

#include <functional>
#include <vector>

namespace eng {

class Component;
class Object;
class Scene;

/// True for a component that is there, enabled and on an active object: what the player can see.
bool isShown(const Component* component);

/// The shown root canvases of `scene` in drawing order: ascending sorting order, equal orders in scene
/// order. What is drawn later lies on top, so the canvas pass and the pointer's hit test share this.
std::vector<const Object*> canvasesInDrawingOrder(const Scene& scene);

/// Visits the active objects of the shown canvases in drawing order: each canvas depth first, parents
/// before their children.
void forEachCanvasObject(const Scene& scene, const std::function<void(const Object&)>& visit);

}  // namespace eng
