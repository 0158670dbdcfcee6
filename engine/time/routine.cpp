#include "engine/time/routine.h"

#include <algorithm>
#include <utility>

#include "engine/time/clock.h"
#include "engine/time/scheduler.h"

namespace eng {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::Handle Routine::release() noexcept { return std::exchange(handle_, nullptr); }

void WaitAwaiter::await_suspend(Routine::Handle routine) {
    const Clock& clock = routine.promise().scheduler->clock();
    wait.enteredFrame = clock.frameCount();
    if (wait.kind == RoutineWait::Kind::GameTime) wait.resumeAt = clock.time() + std::max(duration, 0.0);
    if (wait.kind == RoutineWait::Kind::RealTime)
        wait.resumeAt = clock.realtimeSinceStartup() + std::max(duration, 0.0);
    routine.promise().wait = std::move(wait);
}

namespace {

WaitAwaiter awaiter(RoutineWait::Kind kind, double duration = 0) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.duration = duration;
    return a;
}

}  // namespace

WaitAwaiter seconds(float s) { return awaiter(RoutineWait::Kind::GameTime, s); }
WaitAwaiter realSeconds(float s) { return awaiter(RoutineWait::Kind::RealTime, s); }
WaitAwaiter nextFrame() { return awaiter(RoutineWait::Kind::NextFrame); }

WaitAwaiter until(const AsyncOperation& operation) {
    WaitAwaiter a = awaiter(RoutineWait::Kind::Operation);
    a.wait.operation = &operation;
    return a;
}

WaitAwaiter until(std::function<bool()> condition) {
    WaitAwaiter a = awaiter(RoutineWait::Kind::Condition);
    a.wait.condition = std::move(condition);
    return a;
}

bool RoutineRef::running() const { return scheduler_ && scheduler_->isRunning(id_); }

void RoutineRef::await_suspend(Routine::Handle routine) const {
    RoutineWait& wait = routine.promise().wait;
    wait = RoutineWait{};
    wait.kind = RoutineWait::Kind::Routine;
    wait.routine = id_;
    wait.enteredFrame = routine.promise().scheduler->clock().frameCount();
}

}  // namespace eng
