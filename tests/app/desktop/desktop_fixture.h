#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/media/camera.h"
#include "engine/media/mesh.h"
#include "engine/media/renderers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/headless_sdl.h"

namespace test {

/// A runtime running one scene that a test builds with `build`, stepped once so it is live.
struct SceneFixture : ::testing::Test {
    eng::Runtime runtime;

    void SetUp() override { useHeadlessSdl(); }

    eng::Scene& load(std::function<void(eng::Scene&)> build) {
        runtime.scenes().addScene("Test", std::move(build));
        runtime.scenes().loadScene(0);
        runtime.step();
        return *runtime.activeScene();
    }
    eng::Scene& scene() { return *runtime.activeScene(); }
};

/// A camera tagged "MainCamera" at `position` looking at `target`.
inline eng::Camera* addCamera(eng::Scene& scene, eng::Vec3 position, eng::Vec3 target) {
    eng::Object* object = scene.createObject("Main Camera");
    object->setTag("MainCamera");
    object->transform().setPosition(position);
    object->transform().lookAt(target);
    return object->addComponent<eng::Camera>();
}

/// A shape with a plain colour and `shader`, placed and scaled.
inline eng::Object* addShape(eng::Scene& scene, const std::string& name, eng::MeshShape shape, eng::Vec3 position,
                             eng::Vec3 scale, eng::Color color, const char* shader = eng::kStandardShader) {
    eng::Object* object = scene.createObject(name);
    object->transform().setPosition(position);
    object->transform().setLocalScale(scale);
    object->addComponent<eng::MeshFilter>()->mesh = eng::Mesh::primitive(shape);
    auto* renderer = object->addComponent<eng::MeshRenderer>();
    renderer->material.color = color;
    renderer->material.shader = shader;
    return object;
}

/// A root canvas object.
inline eng::Object* addCanvas(eng::Scene& scene, const std::string& name, int sortingOrder = 0) {
    eng::Object* object = scene.createObject(name);
    object->addComponent<eng::RectTransform>();
    object->addComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    return object;
}

/// A UI element under `parent`, pinned by its bottom-left corner at `corner` (canvas pixels) with `size`.
inline eng::Object* addElement(eng::Scene& scene, const std::string& name, eng::Object* parent, eng::Vec2 corner,
                               eng::Vec2 size) {
    eng::Object* object = scene.createObject(name, parent);
    auto* rect = object->addComponent<eng::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->sizeDelta = size;
    rect->setAnchoredPosition(corner);
    return object;
}

}  // namespace test
