/*
 * Checks the elastic easing curve on its own, then the tweens that use it to move an object's
 * local position along one axis. The fixture places a button at (-800, 40, 3). The tests start
 * tweens with tweenLocalAxis, step the runtime and read the position back, so delay, duration and
 * pausing are all measured in game time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/device/log.h"
#include "platform/tween/tween.h"
#include "support/live_scene.h"

namespace plat {
namespace {

TEST(EaseOutElasticTest, StartsAtZeroOvershootsSwingsBackAndEndsOnOne) {
    EXPECT_EQ(easeOutElastic(0), 0.0f);
    EXPECT_EQ(easeOutElastic(1), 1.0f);
    EXPECT_EQ(easeOutElastic(-1), 0.0f);
    EXPECT_EQ(easeOutElastic(2), 1.0f);
    float highest = 0, lowestAfterPeak = 2;
    bool peaked = false;
    for (int i = 1; i < 1000; ++i) {
        const float v = easeOutElastic(i / 1000.0f);
        if (v > highest) highest = v;
        // Values are tracked for the low point once the curve has passed 1.3. Otherwise the first
        // climb from zero would count as the swing back.
        if (highest > 1.3f) peaked = true;
        if (peaked) lowestAfterPeak = std::min(lowestAfterPeak, v);
    }
    EXPECT_NEAR(highest, 1.37f, 0.01f) << "the first swing overshoots by about a third";
    EXPECT_LT(lowestAfterPeak, 1.0f) << "and swings back below the target";
    EXPECT_NEAR(easeOutElastic(0.9f), 1.0f, 0.002f) << "settled well before the end";
}

struct TweenTest : ::testing::Test {
    eng::Runtime runtime;
    eng::Scene* scene = nullptr;
    eng::Object* button = nullptr;
    void SetUp() override {
        scene = &test::liveEmptyScene(runtime, "Menu");
        button = scene->createObject("Play");
        button->transform().setLocalPosition({-800, 40, 3});
    }
};

TEST_F(TweenTest, AButtonSlidesInAlongOneAxisAfterItsDelayOvershootsAndEndsExactlyOnItsValue) {
    // Half a second of movement after a quarter second of delay ends at 0.75 s, about frame 45, so
    // the 60 frames below include the rest afterwards.
    ASSERT_TRUE(tweenLocalAxis(*button, "x", 200, 0.5f, 0.25f));
    std::vector<float> xs;
    for (int frame = 0; frame < 60; ++frame) {
        runtime.step();
        xs.push_back(button->transform().localPosition().x);
    }
    // Frames 1..15 cover the 0.25 s delay (the move begins at the 15th frame's time).
    for (int frame = 0; frame < 14; ++frame) EXPECT_EQ(xs[static_cast<std::size_t>(frame)], -800) << frame;
    // The move spans 1000 units, so an overshoot of about 0.37 peaks near 570, well over this
    // bound.
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 200 + 100) << "it overshoots";
    EXPECT_EQ(xs.back(), 200.0f) << "and ends exactly on the value";
    EXPECT_EQ(button->transform().localPosition().y, 40) << "the other axes keep their values";
    EXPECT_EQ(button->transform().localPosition().z, 3);
    // The runner component stays on the button after its last tween has ended, with nothing left
    // to run.
    EXPECT_EQ(button->getComponent<TweenRunner>()->running(), 0u);
}

TEST_F(TweenTest, TweensRunOnTheGameClockAndSeveralAxesCanMoveAtOnce) {
    tweenLocalAxis(*button, "y", 0, 0.5f);
    tweenLocalAxis(*button, "z", 10, 1.0f);
    runtime.step(6);
    const eng::Vec3 midway = button->transform().localPosition();
    runtime.clock().setTimeScale(0);
    // Two seconds of frames would finish both tweens if they ignored the time scale.
    runtime.step(120);
    EXPECT_EQ(button->transform().localPosition(), midway) << "paused with the game";
    runtime.clock().setTimeScale(1);
    // With the 6 frames before the pause this makes 1.1 s of game time, past the end of the longer
    // tween.
    runtime.step(60);
    EXPECT_EQ(button->transform().localPosition(), (eng::Vec3{-800, 0, 10}));
}

TEST_F(TweenTest, AnUnknownAxisIsRefusedWithALogLine) {
    eng::LogCapture log(runtime.log());
    EXPECT_FALSE(tweenLocalAxis(*button, "w", 1, 0.5f));
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Tween on 'Play': no axis named 'w' (x, y or z)"});
    // Longer than the refused tween would have taken, so a move started in spite of the refusal
    // would show.
    runtime.step(60);
    EXPECT_EQ(button->transform().localPosition(), (eng::Vec3{-800, 40, 3}));
}

}  // namespace
}  // namespace plat
