/*
 * Drives the robot's pose through its animator and reads the result back from the world positions
 * of hands and feet and the local rotations of the joints. The fixture hangs the built model under
 * an object with the animator, links the pose to it and records the standing positions after one
 * frame. Tests then set the stick floats, the flight flag or the firing trigger, step whole frames
 * and compare. Nothing here moves the model itself, so a change in a foot's or hand's z comes from
 * the pose.
 */
#include "game/models/robot_pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/object.h"
#include "engine/math/quat.h"
#include "engine/media/animator.h"
#include "engine/media/media_fixture.h"
#include "game/models/models.h"
#include "support/case_names.h"

namespace {

using eng::Object;
using eng::Vec3;

// The robot's look on a root facing +Z, its animator beside it and the pose on the look's root.
struct PosedRobot : test::MediaFixture {
    // The initialisers run in declaration order, so the form exists before the animator is added
    // to it and before the model is made its child.
    Object* form = scene().createObject("robot");
    eng::Animator* anim = form->addComponent<eng::Animator>();
    Object* model = scene().createObject("model", form);
    game::RobotPose* pose = nullptr;
    Vec3 restHandRight, restFootLeft;

    PosedRobot() {
        game::buildModel(scene(), *model, game::ModelKind::Robot, eng::Color::red());
        pose = model->addComponent<game::RobotPose>();
        pose->animator = anim;
        // The animator is linked before this first frame, and the standing positions are read
        // after it, with the stick still untouched.
        runtime.step();
        restHandRight = at("hand_right");
        restFootLeft = at("foot_left");
    }

    Vec3 at(const char* part) { return scene().find(part)->transform().position(); }
    void stick(float h, float v) {
        anim->setFloat("horizontal", h);
        anim->setFloat("vertical", v);
    }
    // Rounds to whole frames, as a float product can fall just short of one: 0.7 s is 42 frames.
    void run(float seconds) { runtime.step(static_cast<int>(std::lround(seconds * 60))); }
    bool atRest(const char* joint) {
        return eng::approximately(scene().find(joint)->transform().localRotation(), eng::Quat());
    }
    bool allAtRest() {
        return atRest(game::kRobotHipLeft) && atRest(game::kRobotHipRight) && atRest(game::kRobotShoulderLeft) &&
               atRest(game::kRobotShoulderRight);
    }
};

TEST_F(PosedRobot, StandsStillWithItsLimbsDownUntilTheStickIsPushed) {
    run(1);
    EXPECT_TRUE(allAtRest());
    EXPECT_NEAR(at("foot_left").y, 0.2f, 1e-4f) << "the feet stand on the ground";
}

TEST_F(PosedRobot, WalkingSwingsTheLegsInTurnWithTheArmsAgainstThem) {
    stick(0, 1);
    float reachLeft = 0, reachRight = 0;
    for (int frame = 0; frame < 90; ++frame) {
        runtime.step();
        const float footLeft = at("foot_left").z, footRight = at("foot_right").z;
        const float handLeft = at("hand_left").z, handRight = at("hand_right").z;
        if (frame > 20) {  // once the stride has built up
            EXPECT_NEAR(footLeft, -footRight, 0.4f) << "frame " << frame << ": one leg forward, the other back";
            // Near the middle of the stride the signs can flip at slightly different frames, so
            // opposite directions are tested only with the foot well out. A negative product means
            // opposite signs.
            if (std::abs(footLeft) > 0.5f) {
                EXPECT_LT(footLeft * handLeft, 0) << "frame " << frame << ": the left arm swings against the left leg";
                EXPECT_LT(footRight * handRight, 0) << "frame " << frame;
            }
        }
        reachLeft = std::max(reachLeft, footLeft);
        reachRight = std::max(reachRight, footRight);
    }
    EXPECT_GT(reachLeft, 1.0f) << "a real stride, not a twitch";
    EXPECT_GT(reachRight, 1.0f);
}

TEST_F(PosedRobot, LettingGoOfTheStickSettlesItBackToStanding) {
    stick(0.3f, 1);
    run(0.7f);
    // Shows that the walk had really moved the joints; without it the return to rest would prove
    // nothing.
    EXPECT_FALSE(allAtRest());
    stick(0, 0);
    run(0.5f);
    EXPECT_TRUE(allAtRest());
    EXPECT_NEAR(at("foot_left").z, restFootLeft.z, 1e-3f);
}

// How fast the walk cycle runs for a stick and flight state, in cycles per second at full stick.
struct Pace {
    const char* name;
    float horizontal;
    float vertical;
    bool flying;
    float cycles;  // signed: negative runs the cycle backwards
};

struct PaceCase : PosedRobot, ::testing::WithParamInterface<Pace> {};

TEST_P(PaceCase, TheWalkCycleKeepsPaceWithTheStick) {
    const Pace& c = GetParam();
    stick(c.horizontal, c.vertical);
    anim->setBool("flymode", c.flying);
    const float before = pose->walkPhase();
    runtime.step(6);
    const float pi = std::numbers::pi_v<float>;
    float advance = pose->walkPhase() - before;
    // Brings the difference back into half a turn either way, in case the phase wrapped between
    // the readings: 6.2 to 0.1 gives -6.1, which becomes about 0.18. This holds while six frames,
    // 0.1 s, cover less than half a cycle, that is below 5 cycles a second.
    if (advance > pi) advance -= 2 * pi;
    if (advance < -pi) advance += 2 * pi;
    EXPECT_NEAR(advance, 2 * pi * pose->cyclesPerSecond * c.cycles * 6 / 60, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, PaceCase,
                         ::testing::Values(Pace{"FullAhead", 0, 1, false, 1}, Pace{"HalfAhead", 0, 0.5f, false, 0.5f},
                                           Pace{"Backwards", 0, -1, false, -1},
                                           Pace{"TurningOnTheSpot", -0.6f, 0, false, 0.6f},
                                           Pace{"Diagonal", 0.6f, 0.8f, false, 1}, Pace{"Released", 0, 0, false, 0},
                                           Pace{"Flying", 0, 1, true, 0}),
                         test::caseNames());

TEST_F(PosedRobot, FlyingTrailsBothLegsAlikeAndHoldsTheArmsOut) {
    stick(0, 1);
    anim->setBool("flymode", true);
    run(1);
    EXPECT_NEAR(at("foot_left").z, at("foot_right").z, 1e-3f) << "no walking in the air";
    EXPECT_LT(at("foot_left").z, restFootLeft.z - 0.5f) << "the legs trail behind";
    EXPECT_LT(at("hand_left").x, -1.9f - 0.3f) << "the arms spread";
    EXPECT_GT(at("hand_right").x, 1.9f + 0.3f);
    anim->setBool("flymode", false);
    stick(0, 0);
    run(1);
    EXPECT_TRUE(allAtRest()) << "landed and standing";
}

TEST_F(PosedRobot, EachFiringTriggerRaisesTheRightArmToPointAheadForAMoment) {
    // Fires twice, so the second round shows that the trigger can start the pose again once the
    // first has ended.
    for (int shot = 0; shot < 2; ++shot) {
        anim->setTrigger("fireplay");
        run(0.2f);
        EXPECT_FALSE(anim->isTriggerSet("fireplay")) << "shot " << shot << ": the pose takes the trigger";
        EXPECT_TRUE(pose->isFiring());
        const Vec3 shoulder = scene().find(game::kRobotShoulderRight)->transform().position();
        const Vec3 hand = at("hand_right");
        EXPECT_GT(hand.z, shoulder.z + 2.3f) << "shot " << shot << ": the arm points ahead";
        EXPECT_NEAR(hand.y, shoulder.y, 0.3f) << "shot " << shot << ": at shoulder height";
        EXPECT_TRUE(atRest(game::kRobotShoulderLeft)) << "the other arm stays down";
        // Counted from the trigger this is fireSeconds plus 0.6 s, time for the pose to end and
        // the arm to come down.
        run(pose->fireSeconds + 0.4f);
        EXPECT_FALSE(pose->isFiring());
        EXPECT_NEAR(at("hand_right").y, restHandRight.y, 1e-3f) << "shot " << shot << ": the arm comes down again";
    }
}

TEST_F(PosedRobot, FiringWhileWalkingAimsTheRightArmAndKeepsTheLegsGoing) {
    stick(0, 1);
    run(0.5f);
    anim->setTrigger("fireplay");
    run(0.2f);
    EXPECT_GT(at("hand_right").z, 2.3f);
    EXPECT_FALSE(atRest(game::kRobotHipLeft));
}

TEST_F(PosedRobot, APausedGameHoldsThePose) {
    stick(0, 1);
    run(0.4f);
    const float phase = pose->walkPhase();
    const Vec3 foot = at("foot_left");
    runtime.clock().setTimeScale(0);
    // Thirty frames pass here with no game time.
    run(0.5f);
    EXPECT_FLOAT_EQ(pose->walkPhase(), phase);
    EXPECT_NEAR(at("foot_left").z, foot.z, 1e-5f);
}

}  // namespace
