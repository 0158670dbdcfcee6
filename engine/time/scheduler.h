#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/time/routine.h"

namespace eng {

class Clock;
class Log;

/// Delayed calls and timed routines of one run, on the runtime's clock.
///
/// Both are kept per owner (a component's id). Delayed calls are never cancelled once scheduled, except
/// by `forget` when their owner is destroyed; routines stop by `stop`, `stopAll` or `forget`.
/// Both lists are walked as they were when the step began: what is scheduled or started during a step is
/// looked at from the next step on.
class Scheduler {
public:
    using OwnerId = std::uint64_t;

    Scheduler(const Clock& clock, Log& log) : clock_(clock), log_(log) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    const Clock& clock() const { return clock_; }

    /// Calls `call` once `delay` seconds of game time have passed: in the delayed-call step of the first
    /// frame whose game time is at least the scheduling frame's time plus `delay` (so a delay of 0 set
    /// in an update fires later in the same frame). Calls due in the same step run in order of their
    /// due time, then of scheduling.
    void invoke(OwnerId owner, std::function<void()> call, double delay);
    std::size_t pendingCalls(OwnerId owner) const;

    /// Starts a routine: it runs at once up to its first wait.
    RoutineRef start(OwnerId owner, Routine routine);
    /// Stops a routine; it is never resumed again. A routine that stops itself runs on to its next wait.
    void stop(RoutineId id);
    void stopAll(OwnerId owner);
    bool isRunning(RoutineId id) const;
    std::size_t runningRoutines(OwnerId owner) const;

    /// The owner is gone: its routines stop and its delayed calls are dropped.
    void forget(OwnerId owner);

    /// Frame step: the delayed calls that are due.
    void runDueCalls();
    /// Frame step: resumes the routines whose wait is over.
    void resumeDueRoutines();

private:
    struct DelayedCall {
        OwnerId owner;
        double due;
        std::uint64_t order;
        std::function<void()> call;
    };
    struct Entry {
        RoutineId id;
        OwnerId owner;
        Routine::Handle handle;
        bool running = false;  // being resumed right now
        bool stopped = false;  // to be destroyed when it next suspends
    };

    bool isDue(const Entry& entry) const;
    void resume(std::size_t index);
    void resumeWaitersOf(RoutineId ended);
    void finish(Entry& entry);
    void compact();

    const Clock& clock_;
    Log& log_;
    std::vector<DelayedCall> calls_;  // ordered by due time, then by scheduling
    std::uint64_t nextCallOrder_ = 0;
    std::vector<Entry> routines_;  // in the order they were started
    RoutineId lastRoutineId_ = 0;
    int walking_ = 0;  // > 0 while a walk or resume holds indices into routines_
};

}  // namespace eng
