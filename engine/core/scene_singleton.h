#pragma once

#include <exception>

#include "engine/base/ref.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/device/log.h"

namespace eng {

// The per-scene singleton the game's managers are written as: a class static `Ref<T> instance`, filled
// by the first T to awake; a later T removes its own object, and a destroyed one reads as absent, so
// the next scene's T registers itself. Nothing makes the object outlive its scene.

/// The registered instance, or else the first T on an active object of `scene`, which is then
/// registered (null, and nothing registered, when the scene has none). Should that search fail, the
/// failure is logged and a fresh object `objectName` with a T is made in `scene` and registered.
template <class T>
T* singletonInstance(Ref<T>& instance, Scene& scene, const char* objectName) {
    if (instance) return instance;
    try {
        T* found = nullptr;
        scene.forEachObject([&](Object& object) {
            if (!found && object.activeInHierarchy()) found = object.getComponent<T>();
        });
        instance = found;
    } catch (const std::exception& e) {
        scene.runtime().log().info(e.what());
        instance = scene.createObject(objectName)->template addComponent<T>();
    }
    return instance;
}

/// Called from T's `awake`: registers `self` when no instance is, and returns true. With another one
/// registered, `self` goes quiet (disabled until its object goes at the end of the frame, so it never
/// starts) and destroys its own object; returns false.
template <class T>
bool registerSingleton(Ref<T>& instance, T& self) {
    if (instance && instance != &self) {
        self.setEnabled(false);
        self.scene().destroy(&self.object());
        return false;
    }
    instance = &self;
    return true;
}

}  // namespace eng
