#include "engine/time/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/async_operation.h"
#include "engine/device/log.h"
#include "engine/time/clock.h"

namespace eng {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr Scheduler::OwnerId kOwner = 1;

// A hand-stepped frame: the clock advances, then the delayed-call and routine steps run.
struct SchedulerTest : ::testing::Test {
    Clock clock;
    Log log;
    Scheduler scheduler{clock, log};
    std::vector<std::string> events;

    void frame(double dt = kFrame) {
        clock.beginFrame(dt, dt);
        scheduler.runDueCalls();
        scheduler.resumeDueRoutines();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void note(const std::string& what) { events.push_back(what + "@" + std::to_string(clock.frameCount())); }
};

TEST_F(SchedulerTest, WaitOfTwoAndAHalfSecondsResumes150FramesLaterAt60Fps) {
    frame();  // frame 1
    auto routine = [this]() -> Routine {
        note("enter");
        co_await seconds(2.5f);
        note("resume");
    };
    scheduler.start(kOwner, routine());
    frames(149);
    EXPECT_EQ(events, (std::vector<std::string>{"enter@1"}));
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"enter@1", "resume@151"}));
}

TEST_F(SchedulerTest, EveryWaitLastsAtLeastUntilTheNextFrame) {
    frame();
    auto routine = [this]() -> Routine {
        co_await seconds(0);
        note("after seconds(0)");
        co_await nextFrame();
        note("after nextFrame");
        co_await until([] { return true; });
        note("after until");
    };
    scheduler.start(kOwner, routine());
    EXPECT_TRUE(events.empty());
    frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"after seconds(0)@2", "after nextFrame@3", "after until@4"}));
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsGameTimeWaitsAndDelayedCallsButNotRealTime) {
    frame();
    auto gameWait = [this]() -> Routine {
        co_await seconds(1);
        note("game");
    };
    auto realWait = [this]() -> Routine {
        co_await realSeconds(1);
        note("real");
    };
    scheduler.start(kOwner, gameWait());
    scheduler.start(kOwner, realWait());
    scheduler.invoke(
        kOwner, [this] { note("call"); }, 1);

    ASSERT_TRUE(clock.setTimeScale(0));
    EXPECT_EQ(clock.deltaTime(), static_cast<float>(kFrame)) << "the current frame keeps its frame time";
    const double heldAt = clock.time();
    frames(120);
    EXPECT_EQ(clock.deltaTime(), 0.0f);
    EXPECT_EQ(clock.time(), heldAt);
    EXPECT_NEAR(clock.realtimeSinceStartup(), 121 * kFrame, 1e-9);
    EXPECT_EQ(events, (std::vector<std::string>{"real@61"}));

    clock.setTimeScale(1);
    frames(60);
    EXPECT_EQ(events, (std::vector<std::string>{"real@61", "call@181", "game@181"}));
}

TEST_F(SchedulerTest, TimeScaleRefusesNegativeAndNonFiniteValuesAndReportsChanges) {
    std::vector<float> seen;
    const eng::Connection changes = clock.timeScaleChanged.connect([&](float v) { seen.push_back(v); });
    EXPECT_FALSE(clock.setTimeScale(-1));
    EXPECT_FALSE(clock.setTimeScale(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(clock.setTimeScale(0.5f));
    EXPECT_TRUE(clock.setTimeScale(0.5f));
    EXPECT_EQ(clock.timeScale(), 0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f}));
    frame(0.1);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.1f);
}

TEST_F(SchedulerTest, DueCallsRunByDueTimeThenBySchedulingOrder) {
    frame();
    scheduler.invoke(
        kOwner, [this] { note("b 0.5"); }, 0.5);
    scheduler.invoke(
        kOwner, [this] { note("a 0.2"); }, 0.2);
    scheduler.invoke(
        kOwner, [this] { note("c 0.5"); }, 0.5);
    frame(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"a 0.2@2", "b 0.5@2", "c 0.5@2"}));
}

TEST_F(SchedulerTest, ACallScheduledByADueCallWaitsForTheNextStepAndForgetDropsCalls) {
    frame();
    scheduler.invoke(
        kOwner,
        [this] {
            note("first");
            scheduler.invoke(
                kOwner, [this] { note("second"); }, 0);
        },
        0);
    scheduler.invoke(
        2, [this] { note("forgotten"); }, 0);
    scheduler.forget(2);
    frame();
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"first@2", "second@3"}));
    EXPECT_EQ(scheduler.pendingCalls(kOwner), 0u);
}

TEST_F(SchedulerTest, ARoutineAwaitsAnotherAndResumesWhenItEnds) {
    frame();
    auto child = [this]() -> Routine {
        co_await seconds(0.5f);
        note("child done");
    };
    auto parent = [&]() -> Routine {
        note("parent start");
        co_await scheduler.start(kOwner, child());
        note("parent resumed");
    };
    scheduler.start(kOwner, parent());
    frames(40);
    EXPECT_EQ(events, (std::vector<std::string>{"parent start@1", "child done@31", "parent resumed@31"}));
    EXPECT_EQ(scheduler.runningRoutines(kOwner), 0u);
}

struct FakeOperation : AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
};

TEST_F(SchedulerTest, UntilAnOperationResumesInTheFrameItReportsDone) {
    frame();
    FakeOperation operation;
    auto routine = [&]() -> Routine {
        co_await until(operation);
        note("done");
    };
    scheduler.start(kOwner, routine());
    frames(5);
    EXPECT_TRUE(events.empty());
    operation.done = true;
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"done@7"}));
}

TEST_F(SchedulerTest, ARoutineThatStopsItselfRunsToItsNextWaitAndIsNeverResumed) {
    frame();
    auto routine = [&]() -> Routine {
        note("a");
        scheduler.stopAll(kOwner);
        note("b");
        co_await nextFrame();
        note("never");
    };
    const RoutineRef ref = scheduler.start(kOwner, routine());
    EXPECT_FALSE(ref.running());
    frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"a@1", "b@1"}));
}

TEST_F(SchedulerTest, AnErrorInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture capture(log);
    frame();
    auto failing = []() -> Routine {
        co_await nextFrame();
        throw std::runtime_error("boom");
    };
    auto healthy = [this]() -> Routine {
        co_await nextFrame();
        co_await nextFrame();
        note("healthy");
    };
    scheduler.start(kOwner, failing());
    scheduler.start(kOwner, healthy());
    frames(2);
    EXPECT_TRUE(capture.contains("A routine stopped on an error: boom"));
    EXPECT_EQ(events, (std::vector<std::string>{"healthy@3"}));
}

}  // namespace
}  // namespace eng
