#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace eng {

class AsyncOperation;
class Scheduler;

using RoutineId = std::uint64_t;

/// What a suspended routine waits for. Every wait lasts at least until the next frame: a routine that
/// suspends in frame N is looked at again from frame N + 1 on, in the routine step of the frame.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime, Condition, Operation, Routine };
    Kind kind = Kind::NextFrame;
    std::int64_t enteredFrame = 0;
    double resumeAt = 0;  // GameTime: game time; RealTime: real time since start
    std::function<bool()> condition;
    const AsyncOperation* operation = nullptr;
    RoutineId routine = 0;
};

/// A timed routine: a C++20 coroutine owned by a component, resumed by the runtime's scheduler.
///
///     Routine Door::open() {
///         co_await seconds(1.5f);  // game time: holds while the time scale is 0
///         co_await nextFrame();
///     }
///
/// A routine does nothing until it is started (`Component::startRoutine`); it then runs at once up to
/// its first wait, as the engine's coroutines always did.
class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        RoutineWait wait;
        std::exception_ptr error;
        Scheduler* scheduler = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine to the scheduler, which owns it from then on.
    Handle release() noexcept;

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// The awaitable behind `seconds`, `realSeconds`, `nextFrame` and `until`.
struct WaitAwaiter {
    RoutineWait wait;
    double duration = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}
};

/// Waits `s` seconds of game time. The wait counts from the game time of the frame it is entered in
/// and resumes in the first later frame whose game time is at least that much further on
/// (to within `Clock::kEpsilon`). At 60 frames a second, a 2.5 s wait entered in frame N resumes in
/// frame N + 150. While the time scale is 0 the wait holds. `seconds(0)` resumes in the next frame.
WaitAwaiter seconds(float s);
/// Waits `s` seconds of real time; runs on while the game is paused.
WaitAwaiter realSeconds(float s);
/// Resumes in the next frame.
WaitAwaiter nextFrame();
/// Resumes in the first later frame in which the operation reports itself done.
WaitAwaiter until(const AsyncOperation& operation);
/// Resumes in the first later frame in which the condition holds.
WaitAwaiter until(std::function<bool()> condition);

/// A started routine. Awaiting it waits until it has ended (or was stopped).
class RoutineRef {
public:
    RoutineRef() = default;
    RoutineRef(Scheduler* scheduler, RoutineId id) : scheduler_(scheduler), id_(id) {}

    RoutineId id() const { return id_; }
    /// True while the routine can still be resumed.
    bool running() const;

    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}

private:
    Scheduler* scheduler_ = nullptr;
    RoutineId id_ = 0;
};

}  // namespace eng
