/*
 * Moves a component through its lifecycle and files its delayed calls and routines with the
 * scheduler under its id. State flags guard awakeIfDue, refreshRunning and teardown, so repeating
 * a call does not repeat a callback. refreshRunning enables only what has been awoken, so
 * awakeIfDue has to come first. The object must be attached before these run, since scene and
 * runtime are reached through it.
 */
#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace eng {

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Runtime& Component::runtime() const { return object_->scene().runtime(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshRunning();
}

void Component::scheduleCall(std::function<void()> call, float seconds) {
    runtime().scheduler().invoke(id_, std::move(call), seconds);
}

RoutineRef Component::startRoutine(Routine routine) {
    if (destroyed_ || !object_->activeInHierarchy() || !scene().isLive()) {
        runtime().log().error("Routine couldn't be started because the object '" + object_->name() + "' is inactive");
        return {};
    }
    return runtime().scheduler().start(id_, std::move(routine));
}

void Component::stopRoutine(const RoutineRef& routine) { runtime().scheduler().stop(routine.id()); }

void Component::stopAllRoutines() { runtime().scheduler().stopAll(id_); }

void Component::awakeIfDue() {
    if (awoken_ || destroyed_ || object_->isTemplate() || !object_->activeInHierarchy() || !scene().isLive()) return;
    // Set before the callback, so that a nested call made from awake does not run it again.
    awoken_ = true;
    awake();
}

void Component::refreshRunning() {
    const bool shouldRun = enabled_ && awoken_ && !destroyed_ && object_->activeInHierarchy() && scene().isLive();
    if (shouldRun && !enabledCalled_) {
        // The flag changes before the callback here and below, so a setEnabled(false) inside
        // onEnable finds it set and gets its matching onDisable.
        enabledCalled_ = true;
        onEnable();
        // Start is only queued; runStarts calls it later if the component is still enabled by
        // then.
        if (!started_) runtime().components().queueStart(*this);
    } else if (!shouldRun && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

void Component::teardown() {
    if (destroyed_) return;
    destroyed_ = true;  // from here on nothing new can be started or enabled
    if (enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
    if (awoken_) onDestroy();
    // After the callbacks, so that nothing they scheduled outlives the component.
    runtime().scheduler().forget(id_);
    runtime().components().remove(*this);
}

}  // namespace eng
