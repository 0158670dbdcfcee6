#include "engine/media/camera.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace eng {

Camera* Camera::main(const Scene& scene) {
    for (Object* tagged : scene.findGameObjectsWithTag("MainCamera"))
        for (Camera* camera : tagged->getComponents<Camera>())
            if (camera->isActiveAndEnabled()) return camera;
    return nullptr;
}

}  // namespace eng
