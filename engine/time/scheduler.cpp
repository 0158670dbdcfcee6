#include "engine/time/scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/async_operation.h"
#include "engine/device/log.h"
#include "engine/time/clock.h"

namespace eng {

Scheduler::~Scheduler() {
    for (Entry& e : routines_)
        if (e.handle) e.handle.destroy();
}

void Scheduler::invoke(OwnerId owner, std::function<void()> call, double delay) {
    DelayedCall entry{owner, clock_.time() + std::max(delay, 0.0), nextCallOrder_++, std::move(call)};
    auto at = std::upper_bound(calls_.begin(), calls_.end(), entry.due,
                               [](double due, const DelayedCall& c) { return due < c.due; });
    calls_.insert(at, std::move(entry));
}

std::size_t Scheduler::pendingCalls(OwnerId owner) const {
    return std::count_if(calls_.begin(), calls_.end(), [owner](const DelayedCall& c) { return c.owner == owner; });
}

void Scheduler::runDueCalls() {
    const std::uint64_t scheduledBefore = nextCallOrder_;
    const double now = clock_.time() + Clock::kEpsilon;
    // One at a time from the front: a call may schedule new calls or drop others (by destroying owners).
    for (;;) {
        auto it = std::find_if(calls_.begin(), calls_.end(),
                               [&](const DelayedCall& c) { return c.due <= now && c.order < scheduledBefore; });
        if (it == calls_.end()) break;
        std::function<void()> call = std::move(it->call);
        calls_.erase(it);
        call();
    }
}

RoutineRef Scheduler::start(OwnerId owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    handle.promise().scheduler = this;
    routines_.push_back({++lastRoutineId_, owner, handle});
    const RoutineId id = lastRoutineId_;
    resume(routines_.size() - 1);
    compact();
    return {this, id};
}

void Scheduler::stop(RoutineId id) {
    for (Entry& e : routines_) {
        if (e.id != id || !e.handle) continue;
        if (e.running) {
            e.stopped = true;
        } else {
            Routine::Handle handle = std::exchange(e.handle, nullptr);
            handle.destroy();
        }
    }
    compact();
}

void Scheduler::stopAll(OwnerId owner) {
    std::vector<RoutineId> ids;
    for (const Entry& e : routines_)
        if (e.owner == owner && e.handle) ids.push_back(e.id);
    for (RoutineId id : ids) stop(id);
}

bool Scheduler::isRunning(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [id](const Entry& e) { return e.id == id && e.handle && !e.stopped; });
}

std::size_t Scheduler::runningRoutines(OwnerId owner) const {
    return std::count_if(routines_.begin(), routines_.end(),
                         [owner](const Entry& e) { return e.owner == owner && e.handle && !e.stopped; });
}

void Scheduler::forget(OwnerId owner) {
    stopAll(owner);
    std::erase_if(calls_, [owner](const DelayedCall& c) { return c.owner == owner; });
}

bool Scheduler::isDue(const Entry& entry) const {
    const RoutineWait& wait = entry.handle.promise().wait;
    if (wait.enteredFrame >= clock_.frameCount()) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::GameTime: return clock_.time() + Clock::kEpsilon >= wait.resumeAt;
        case RoutineWait::Kind::RealTime: return clock_.realtimeSinceStartup() + Clock::kEpsilon >= wait.resumeAt;
        case RoutineWait::Kind::Condition: return !wait.condition || wait.condition();
        case RoutineWait::Kind::Operation: return !wait.operation || wait.operation->isDone();
        case RoutineWait::Kind::Routine: return !isRunning(wait.routine);
    }
    return true;
}

void Scheduler::resumeDueRoutines() {
    ++walking_;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = routines_[i];
        if (e.handle && !e.stopped && !e.running && isDue(e)) resume(i);
    }
    --walking_;
    compact();
}

void Scheduler::resume(std::size_t index) {
    ++walking_;
    routines_[index].running = true;
    Routine::Handle handle = routines_[index].handle;
    handle.resume();
    // The routine may have started others, which can move the vector: look the entry up again.
    Entry& e = routines_[index];
    e.running = false;
    if (handle.done() || e.stopped) {
        const RoutineId ended = e.id;
        finish(e);
        resumeWaitersOf(ended);
    }
    --walking_;
}

void Scheduler::resumeWaitersOf(RoutineId ended) {
    // A routine that awaited the one that just ended goes on in the same step, as if the two were one.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        const Entry& e = routines_[i];
        if (!e.handle || e.stopped || e.running) continue;
        const RoutineWait& wait = e.handle.promise().wait;
        if (wait.kind == RoutineWait::Kind::Routine && wait.routine == ended && isDue(e)) resume(i);
    }
}

void Scheduler::finish(Entry& entry) {
    Routine::Handle handle = std::exchange(entry.handle, nullptr);
    if (std::exception_ptr error = handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            log_.error(std::string("A routine stopped on an error: ") + ex.what());
        } catch (...) {
            log_.error("A routine stopped on an unknown error");
        }
    }
    handle.destroy();
}

void Scheduler::compact() {
    if (walking_ > 0) return;
    std::erase_if(routines_, [](const Entry& e) { return !e.handle; });
}

}  // namespace eng
