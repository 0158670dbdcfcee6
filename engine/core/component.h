#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "engine/core/frame_steps.h"
#include "engine/time/routine.h"

namespace eng {

class Collider;
class Object;
class ReferenceRemap;
class Runtime;
class Scene;
class Transform;
struct Collision;

/// Base of every behaviour attached to an object.
///
/// Lifecycle, exactly as the game relies on it:
/// - `awake` once, when the component exists on an object that is active in a running scene (for a
///   scene being loaded: after all its objects exist; for an object that starts inactive: when it is
///   first activated). Awake runs whether or not the component itself is enabled.
/// - `onEnable` each time the component becomes enabled and its object active; `onDisable` when that ends.
/// - `start` once, before the component's first `update`, in the start step of the frame it first
///   becomes enabled and active (components enabled after that step start in the next frame).
/// - `update` and `lateUpdate` every frame while enabled, active and started.
/// - `onDestroy` when its object is destroyed (only if it was awoken).
/// No callback runs on an inactive object.
///
/// Copies (`Scene::instantiate`) use the component's copy constructor: field values are copied, the
/// lifecycle state is not. Components holding references to objects or components override
/// `remapReferences` so that copies point into the copied subtree.
///
/// A component is `Trackable`: hold it as `Ref<T>` wherever the holder may outlive it, and the reference
/// reads as absent once the component's object is destroyed.
class Component : public Trackable {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables this component alone; its routines go on either way.
    void setEnabled(bool enabled);
    /// Enabled, on an active object, in a running scene.
    bool isActiveAndEnabled() const { return enabledCalled_; }
    bool hasStarted() const { return started_; }

    /// The class name, without namespaces ("Button", "RoboTransformControler_Vorn17").
    const std::string& typeName() const { return *typeName_; }
    /// Unique within the run; owner of this component's delayed calls and routines.
    std::uint64_t id() const { return id_; }

    /// Calls `method` on this component after `seconds` of game time. Never cancelled once scheduled:
    /// it fires even while the object is inactive; only destroying the component drops it.
    template <class C>
    void invoke(void (C::*method)(), float seconds) {
        C* self = static_cast<C*>(this);
        scheduleCall([self, method] { (self->*method)(); }, seconds);
    }

    /// Starts a routine owned by this component. Refused (logged) while the object is inactive.
    RoutineRef startRoutine(Routine routine);
    void stopRoutine(const RoutineRef& routine);
    void stopAllRoutines();

    /// The first component of type T on this component's object.
    template <class T>
    T* getComponent() const;

    /// Points references into an instantiated copy; see `ReferenceRemap`.
    virtual void remapReferences(ReferenceRemap&) {}

protected:
    Component() = default;
    /// Copies of a component start a fresh lifecycle with the same enabled flag.
    Component(const Component& other) : Trackable(other), enabled_(other.enabled_) {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}

private:
    friend class Object;
    friend class Scene;
    friend class ComponentRegistry;
    friend class PhysicsEvents;

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    void scheduleCall(std::function<void()> call, float seconds);
    /// Awakes the component if it has not been, when its object is active in a running scene.
    void awakeIfDue();
    /// Brings onEnable/onDisable in line with the enabled flag and the object's activity.
    void refreshRunning();
    /// Object destroyed: onDisable, onDestroy, and its routines and delayed calls end.
    void teardown();

    Object* object_ = nullptr;
    const std::string* typeName_ = nullptr;
    Cloner cloner_ = nullptr;
    std::uint64_t id_ = 0;
    FrameSteps frameSteps_;  // the type's, set as it is attached; a component attached otherwise is walked
    std::size_t registrySlot_ = 0;
    std::size_t updateSlot_ = 0;
    std::size_t lateUpdateSlot_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
};

}  // namespace eng
