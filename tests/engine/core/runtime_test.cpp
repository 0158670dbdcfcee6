/*
 * Checks what the runtime does around a frame: keeping set-up log lines, advancing its clocks and
 * issuing fixed physics steps.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace eng {
namespace {

TEST(RuntimeTest, LinesLoggedWhileTheRunIsSetUpAreKeptUntilTheFirstFrame) {
    Runtime runtime;
    runtime.log().warning("settings line 3 is broken");
    ASSERT_EQ(runtime.log().setUpLines().size(), 1u);
    EXPECT_EQ(runtime.log().setUpLines()[0].text, "settings line 3 is broken");
    // The first frame ends set-up: the kept lines are dropped and later ones are no longer
    // collected.
    runtime.step();
    runtime.log().info("in play");
    EXPECT_TRUE(runtime.log().setUpLines().empty());
}

TEST(RuntimeTest, AMeasuredFrameIsCappedForTheGameClockButNotForRealTime) {
    Runtime runtime;
    runtime.stepMeasured(0.5);
    EXPECT_DOUBLE_EQ(runtime.clock().time(), Runtime::kMaxFrameTime);
    EXPECT_DOUBLE_EQ(runtime.clock().realtimeSinceStartup(), 0.5);
}

TEST(RuntimeTest, PhysicsStepsCoverGameTimeInFixedStepsAndNoneWhileTheClockIsStopped) {
    Runtime runtime;
    int steps = 0;
    const eng::Connection stepping = runtime.fixedStep.connect([&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        ++steps;
    });
    runtime.step(60);
    // Sixty frames make one second of game time, and 1 / 0.02 gives 50 steps.
    EXPECT_EQ(steps, 50);
    runtime.clock().setTimeScale(0);
    runtime.step(60);
    EXPECT_EQ(steps, 50);
}

}  // namespace
}  // namespace eng
