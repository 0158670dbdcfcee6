#pragma once

#include <memory>
#include <optional>

#include "engine/base/signal.h"
#include "engine/core/component_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/services.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/math/random.h"
#include "engine/time/clock.h"
#include "engine/time/scheduler.h"

namespace eng {

class Scene;

struct RuntimeOptions {
    /// Seconds a headless frame covers.
    double fixedFrameStep = 1.0 / 60.0;
    /// Seeds every random draw of the run.
    std::uint32_t seed = 0;
    /// The device services (folders, stored settings, requests, links); left out, the runtime has none,
    /// which suits tests of the core that touch no files.
    std::optional<DeviceOptions> device;
};

/// One run of the game: the clock, the delayed calls and routines, the components and the scenes, and
/// the frame loop that drives them. Nothing here is global, so every test can make a fresh runtime.
class Runtime {
public:
    /// A measured frame never covers more than this (seconds): a stall must not warp the game.
    static constexpr double kMaxFrameTime = 0.1;

    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Log& log() { return log_; }
    bool hasDevice() const { return device_ != nullptr; }
    /// The device services; only for a runtime made with them.
    Device& device();
    Random& random() { return random_; }
    /// Services beyond the core, added by the app or a test (physics, analytics, ads, messaging).
    Services& services() { return services_; }
    const Services& services() const { return services_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    ComponentRegistry& components() { return components_; }
    /// The running scene; null before the first load.
    Scene* activeScene() const { return scenes_.activeScene(); }

    /// Runs one frame of the fixed headless step.
    void step() { runFrame(options_.fixedFrameStep, options_.fixedFrameStep); }
    /// Runs `count` headless frames.
    void step(int count);
    /// Runs one frame of a window: `measured` wall seconds since the last one (capped for the clock).
    void stepMeasured(double measured);
    /// Runs one frame covering `unscaledDelta` seconds; `realElapsed` advances the real clock.
    void runFrame(double unscaledDelta, double realElapsed);

    /// Frame hooks for the systems that live outside the core (physics, requests, the renderer).
    /// Each fixed physics step, with the step length in seconds.
    Signal<float> fixedStep;
    /// Once a frame, before delayed calls and routines: asynchronous operations advance.
    Signal<> pollAsync;
    /// Once a frame, after lateUpdate, in a window only.
    Signal<> render;

    std::uint64_t nextObjectOrder() { return ++lastObjectOrder_; }

private:
    RuntimeOptions options_;
    Log log_;
    std::unique_ptr<Device> device_;
    Random random_;
    Clock clock_;
    Scheduler scheduler_{clock_, log_};
    ComponentRegistry components_;
    Services services_;  // after the scenes are gone: components may use services in onDestroy
    SceneManager scenes_{*this};
    double physicsTime_ = 0;  // game time not yet covered by fixed steps
    std::uint64_t lastObjectOrder_ = 0;
    Connection devicePump_;
};

}  // namespace eng
