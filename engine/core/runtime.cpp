#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/base/check.h"
#include "engine/core/scene.h"

namespace eng {

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), random_(options_.seed) {
    if (options_.device) {
        device_ = std::make_unique<Device>(std::move(*options_.device), log_);
        options_.device.reset();
        devicePump_ = pollAsync.connect([this] { device_->pump(); });
    }
}

Device& Runtime::device() {
    check(device_ != nullptr, "this runtime was made without device services: pass RuntimeOptions::device");
    return *device_;
}

Runtime::~Runtime() { scenes_.unloadAll(); }

void Runtime::step(int count) {
    for (int i = 0; i < count; ++i) step();
}

void Runtime::stepMeasured(double measured) { runFrame(std::min(measured, kMaxFrameTime), measured); }

// The one place that fixes the order of a frame.
void Runtime::runFrame(double unscaledDelta, double realElapsed) {
    if (clock_.frameCount() == 0) log_.endSetUp();
    clock_.beginFrame(unscaledDelta, realElapsed);

    // 1. A scene switch requested during the previous frame: the old scene's objects are destroyed,
    //    the new scene's objects awake.
    scenes_.applyPending();

    // 2. Components enabled since the last start step start, before their first update.
    components_.runStarts();

    // 3. Physics catches up with game time in fixed steps, each with its contact callbacks; while the
    //    time scale is 0 game time stands still, so no step runs.
    physicsTime_ += clock_.deltaTime();
    while (physicsTime_ + Clock::kEpsilon >= Clock::kFixedDeltaTime) {
        physicsTime_ -= Clock::kFixedDeltaTime;
        fixedStep.emit(Clock::kFixedDeltaTime);
    }

    // 4. The per-frame step of every running component.
    components_.runUpdates();

    // 5. Requests and loads advance, then the delayed calls that are due, then the routines whose wait
    //    is over (so a routine sees a request that completed this frame).
    pollAsync.emit();
    scheduler_.runDueCalls();
    scheduler_.resumeDueRoutines();

    // 6. After-frame step: followers (the camera) move after what they follow moved.
    components_.runLateUpdates();

    // 7. Drawing, in a window only.
    render.emit();

    // 8. Destroys last, so nothing touched during this frame disappears in the middle of it.
    if (Scene* scene = activeScene()) scene->processDestroys();
    components_.compact();
}

}  // namespace eng
