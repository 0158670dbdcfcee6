/*
 * Steps a live scene frame by frame while a component slides a button along one axis to a target
 * coordinate after a delay, then reads the button's local position. slide() sets the component's
 * fields before a frame runs, so the first step already sees them.
 */
#include "game/menus/tween_buttons.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "support/live_scene.h"

namespace {

class TweenButtonsTest : public ::testing::Test {
protected:
    void TearDown() override { eng::resetStatics(); }

    // The start has a different value on each axis, so movement along the wrong one shows up.
    tweenButtons* slide(const char* axis, float to, float delay) {
        button->transform().setLocalPosition({-900, 40, 3});
        auto* made = button->addComponent<tweenButtons>();
        made->checkAxis = axis;
        made->position = to;
        made->delay = delay;
        return made;
    }
    eng::Vec3 at() const { return button->transform().localPosition(); }

    eng::Runtime runtime;
    eng::Scene& scene = test::liveEmptyScene(runtime);
    eng::Object* button = scene.createObject("Play");
};

TEST_F(TweenButtonsTest, WaitsItsDelayThenSettlesOnItsPlaceWithinHalfASecondOvershootingOnTheWay) {
    slide("x", 0, 0.3f);
    for (int frame = 0; frame < 18; ++frame) runtime.step();  // 0.3 s
    EXPECT_EQ(at().x, -900) << "not before its delay";
    float furthest = -900;
    for (int frame = 0; frame < 33; ++frame) {  // 0.5 s and the frames the runner takes to join
        runtime.step();
        furthest = std::max(furthest, at().x);
    }
    EXPECT_EQ(at().x, 0);
    EXPECT_GT(furthest, 0) << "the elastic ease swings past its place";
    EXPECT_EQ(at().y, 40);
    EXPECT_EQ(at().z, 3);
}

// With no delay, 40 frames are about 0.67 s, enough for the half-second slide to finish.
TEST_F(TweenButtonsTest, MovesAlongTheNamedAxisOnly) {
    slide("y", -120, 0);
    for (int frame = 0; frame < 40; ++frame) runtime.step();
    EXPECT_EQ(at(), (eng::Vec3{-900, -120, 3}));
}

}  // namespace
