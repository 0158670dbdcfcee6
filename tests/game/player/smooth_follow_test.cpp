/*
 * Drives the follow camera with a hand-stepped clock and measures where it ends up relative to its
 * target. The camera's height and heading close in on the target's a share at a time, while its
 * place in the plane is set directly from that heading and the distance. Tests start a view with
 * CameraSwitch or one of the preset methods, step frames and then read the camera through the
 * fixture's helpers. Other tests cover an absent or destroyed target, a stopped game and a
 * disabled component.
 */
#include "game/player/smooth_follow.h"

#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <ostream>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/math/scalar.h"
#include "support/case_names.h"

namespace {

// A camera with the follow camera and a target, in a running scene on the hand-stepped clock.
class FollowCamera : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is loaded and stepped once before the objects are added, so the component has
        // not seen a frame yet when a test begins. It also has no target until the test gives it
        // one.
        runtime.scenes().addScene("Follow", [](eng::Scene&) {});
        runtime.scenes().loadScene(0);
        runtime.step();
        eng::Scene& scene = *runtime.activeScene();
        target = scene.createObject("target");
        target->transform().setPosition({10, 2, 30});
        camera = scene.createObject("Main Camera");
        camera->setTag("MainCamera");
        follow = camera->addComponent<SmoothFollow>();
    }
    // The switch counter is static and would otherwise carry its value into the next test.
    void TearDown() override { eng::resetStatics(); }

    /// The camera's placement relative to the target: distance behind along `heading`, height above.
    float behind(float heading) const {
        // The offset from camera to target is flattened and projected on the heading. With heading
        // 0, the target at z 30 and the camera at z 20, this gives 10; a camera in front gives a
        // negative value. A sideways error does not show, which is why some tests check the look
        // direction as well.
        const eng::Vec3 offset = target->transform().position() - camera->transform().position();
        const eng::Vec3 along = eng::fromEuler({0, heading, 0}) * eng::Vec3::forward();
        return eng::dot(eng::Vec3{offset.x, 0, offset.z}, along);
    }
    float above() const { return camera->transform().position().y - target->transform().position().y; }
    float cameraHeading() const { return camera->transform().eulerAngles().y; }
    /// True when the camera's forward points at the target.
    bool looksAtTarget() const {
        const eng::Vec3 towards = eng::normalized(target->transform().position() - camera->transform().position());
        return eng::approximately(camera->transform().forward(), towards, 1e-3f);
    }

    eng::Runtime runtime;
    eng::Object* target = nullptr;
    eng::Object* camera = nullptr;
    SmoothFollow* follow = nullptr;
};

TEST_F(FollowCamera, StartsWithTheDefaultsAndClearsTheSwitchCounter) {
    // The 7 is written before the component's first frame, so the 0 afterwards shows that starting
    // up clears the counter.
    SmoothFollow::cameraSwitch = 7;
    runtime.step();
    EXPECT_EQ(SmoothFollow::cameraSwitch, 0);
    EXPECT_EQ(follow->distance, 5);
    EXPECT_EQ(follow->height, 2);
    EXPECT_EQ(follow->heightDamping, 2);
    EXPECT_EQ(follow->rotationDamping, 3);
    EXPECT_EQ(follow->X, 0);
}

TEST_F(FollowCamera, WithoutATargetTheCameraStaysWhereItIs) {
    camera->transform().setPosition({1, 2, 3});
    camera->transform().setEulerAngles({10, 20, 0});
    runtime.step(30);
    EXPECT_EQ(camera->transform().position(), (eng::Vec3{1, 2, 3}));
    EXPECT_TRUE(eng::approximately(camera->transform().eulerAngles(), {10, 20, 0}, 1e-3f));
}

TEST_F(FollowCamera, WhenItsTargetIsDestroyedTheCameraHoldsWhereItWas) {
    follow->CameraSwitch(target, 5, 2);
    runtime.step(60);
    runtime.activeScene()->destroy(target);
    runtime.step();  // followed until the end of this frame
    // The reference place is taken after the frame in which the target goes away, because the
    // camera still moves in that one.
    const eng::Vec3 placed = camera->transform().position();
    runtime.step(30);
    EXPECT_EQ(follow->target, nullptr);
    EXPECT_EQ(camera->transform().position(), placed);
}

TEST_F(FollowCamera, SettlesBehindAndAboveTheTargetAlongItsHeadingAndLooksAtIt) {
    target->transform().setEulerAngles({0, 60, 0});
    follow->CameraSwitch(target, 27.5f, 10);
    // Ten seconds at 5 percent a frame for the heading and about 3.3 percent for the height leave
    // a remainder far below the tolerance.
    runtime.step(600);
    EXPECT_NEAR(cameraHeading(), 60, 1e-2);
    EXPECT_NEAR(behind(60), 27.5f, 1e-2);
    EXPECT_NEAR(above(), 10, 1e-2);
    EXPECT_TRUE(looksAtTarget());
}

TEST_F(FollowCamera, HeightAndHeadingCloseInExponentiallyWithoutOvershoot) {
    // The camera starts level with the target at y 2 and has to reach 2 + 10 = 12, so both gaps
    // begin positive and a negative one later means an overshoot.
    camera->transform().setPosition({10, 2, 3});
    follow->CameraSwitch(target, 27.5f, 10);
    target->transform().setEulerAngles({0, 90, 0});
    runtime.step();

    // Each frame closes the same share of what is left: damping times frame time.
    float heightGap = 12 - camera->transform().position().y;
    float headingGap = eng::DeltaAngle(cameraHeading(), 90);
    ASSERT_GT(heightGap, 0);
    ASSERT_GT(headingGap, 0);
    for (int i = 0; i < 240; ++i) {
        runtime.step();
        const float newHeightGap = 12 - camera->transform().position().y;
        const float newHeadingGap = eng::DeltaAngle(cameraHeading(), 90);
        // With damping 2 and 60 frames a second, 1/30 of the height gap goes per frame: 9 becomes
        // 8.7. With damping 3 the heading loses 1/20, so 60 degrees become 57.
        EXPECT_NEAR(newHeightGap, heightGap * (1 - 2.0f / 60), 1e-3f) << "frame " << i;
        EXPECT_NEAR(newHeadingGap, headingGap * (1 - 3.0f / 60), 1e-2f) << "frame " << i;
        EXPECT_GE(newHeightGap, 0) << "the height overshot at frame " << i;
        EXPECT_GE(newHeadingGap, -1e-3f) << "the heading overshot at frame " << i;
        heightGap = newHeightGap;
        headingGap = newHeadingGap;
    }
}

TEST_F(FollowCamera, TurnsTheShortWayWhenTheHeadingCrossesNorth) {
    target->transform().setEulerAngles({0, 350, 0});
    follow->CameraSwitch(target, 10, 3);
    runtime.step(600);
    ASSERT_NEAR(eng::DeltaAngle(cameraHeading(), 350), 0, 1e-2);

    target->transform().setEulerAngles({0, 10, 0});
    float turned = 0;
    float last = cameraHeading();
    for (int i = 0; i < 600; ++i) {
        runtime.step();
        // The signed difference of neighbouring frames is summed, which copes with the jump from
        // 360 to 0. Going from 350 to 10 the short way adds up to 20; the long way would give
        // -340.
        const float step = eng::DeltaAngle(last, cameraHeading());
        EXPECT_GE(step, -1e-3f) << "the camera turned back at frame " << i;
        turned += step;
        last = cameraHeading();
    }
    EXPECT_NEAR(turned, 20, 1e-2) << "through 20 degrees, not 340";
    EXPECT_NEAR(eng::DeltaAngle(cameraHeading(), 10), 0, 1e-2);
}

TEST_F(FollowCamera, TheHeadingOffsetTurnsTheViewpointAroundTheTarget) {
    // The target keeps heading 0, so the 90 degrees the camera settles at come from the offset
    // alone.
    follow->X = 90;
    follow->CameraSwitch(target, 10, 0);
    runtime.step(600);
    EXPECT_NEAR(cameraHeading(), 90, 1e-2);
    EXPECT_NEAR(behind(90), 10, 1e-2);
}

TEST_F(FollowCamera, WithNoDistanceOrHeightItGlidesOntoTheTargetItself) {
    eng::Object* missionView = runtime.activeScene()->createObject("playercam");
    missionView->transform().setPosition({-4, 6, 8});
    follow->playercam = missionView;
    // With distance 0 the camera is placed straight over the target in the plane, so what takes
    // time is the height, from 20 down to 6. The 15 seconds below are ample for that.
    camera->transform().setPosition({0, 20, 0});
    follow->player_cams();
    runtime.step(900);
    EXPECT_TRUE(eng::approximately(camera->transform().position(), {-4, 6, 8}, 1e-3f));
}

TEST_F(FollowCamera, WhileTheGameIsStoppedTheGlideHoldsAndThePlacementFollows) {
    follow->CameraSwitch(target, 10, 5);
    runtime.step(30);
    const float heldHeight = camera->transform().position().y;
    const float heldHeading = cameraHeading();
    // The damping is multiplied by the frame time, which is now 0, so height and heading cannot
    // change. The placement has no such factor and goes on following.
    runtime.clock().setTimeScale(0);
    target->transform().setEulerAngles({0, 45, 0});
    target->transform().setPosition({40, 2, 30});
    runtime.step(30);
    EXPECT_FLOAT_EQ(camera->transform().position().y, heldHeight);
    EXPECT_NEAR(cameraHeading(), heldHeading, 1e-3f);
    // Measured along the held heading, not the target's new 45 degrees, since the camera has not
    // turned towards that.
    EXPECT_NEAR(behind(heldHeading), 10, 1e-3f) << "still 10 behind the moved target";
}

TEST_F(FollowCamera, SwitchedOffItLeavesTheCameraAlone) {
    follow->CameraSwitch(target, 10, 5);
    runtime.step(30);
    // Unlike a stopped game, a disabled component must not even move the camera along with the
    // target.
    const eng::Vec3 where = camera->transform().position();
    follow->setEnabled(false);
    target->transform().setPosition({-50, 0, 0});
    runtime.step(30);
    EXPECT_EQ(camera->transform().position(), where);
}

// The view is the method under test, and target returns the field that this method reads, so that
// one test body can fill the right field for each preset.
struct Preset {
    const char* name;
    void (SmoothFollow::*view)();
    eng::Ref<eng::Object>& (*target)(SmoothFollow&);
    float distance;
    float height;

    friend void PrintTo(const Preset& c, std::ostream* out) { *out << c.name; }
};

class PresetView : public FollowCamera, public ::testing::WithParamInterface<Preset> {};

TEST_P(PresetView, FollowsItsPresetTargetAtItsDistanceAndHeight) {
    const Preset& p = GetParam();
    // The field has to be filled before the view is called. The view copies its target, distance
    // and height at once, so no frame is stepped.
    p.target(*follow) = target;
    std::invoke(p.view, *follow);
    EXPECT_EQ(follow->target, target);
    EXPECT_FLOAT_EQ(follow->distance, p.distance);
    EXPECT_FLOAT_EQ(follow->height, p.height);
}

INSTANTIATE_TEST_SUITE_P(
    ThreeViews, PresetView,
    ::testing::Values(Preset{"player_cams", &SmoothFollow::player_cams,
                             [](SmoothFollow& f) -> eng::Ref<eng::Object>& { return f.playercam; }, 0, 0},
                      Preset{"player_cams1", &SmoothFollow::player_cams1,
                             [](SmoothFollow& f) -> eng::Ref<eng::Object>& { return f.playercam1; }, 9, 3},
                      Preset{"Truck_Cam_rotation", &SmoothFollow::Truck_Cam_rotation,
                             [](SmoothFollow& f) -> eng::Ref<eng::Object>& { return f.truck_camrotation; }, 4.52f,
                             1.79f}),
    test::caseNames());

}  // namespace
