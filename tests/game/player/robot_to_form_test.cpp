// Form requests from the robot: the lock below level index 5, the names compared, and the 2.5 s
// robot-to-form sequence frame by frame.
#include <gtest/gtest.h>

#include <ostream>

#include "player_world.h"
#include "support/case_names.h"

namespace {

using test::atLevel;
using test::PlayerWorld;
using test::WorldSetup;
using FormRequests = PlayerWorld;

// The cases straddle the boundary: 4 is refused and 5 is let through for both names. Level -1 is
// expected to be open although it is below 5, so a plain comparison with 5 would not satisfy this
// table.
struct LockCase {
    int level;
    const char* form;
    bool locked;

    friend void PrintTo(const LockCase& c, std::ostream* out) { *out << c.form << " at level " << c.level; }
};

class PlaneAndHelicopterLock : public FormRequests, public ::testing::WithParamInterface<LockCase> {};

TEST_P(PlaneAndHelicopterLock, OpensWithMissionGroupTwo) {
    const LockCase& c = GetParam();
    load(atLevel(c.level));
    // The request returns the frame it was made on, the base for the timings below. The world
    // steps 60 frames a second, so 120 frames are two seconds.
    const long asked = request(c.form);
    // An accepted request changes the current object at once, so the open cases are settled
    // without stepping a frame.
    if (!c.locked) {
        EXPECT_FALSE(shown(notice));
        EXPECT_EQ(controller->current_obj->name(), c.form);
        return;
    }
    EXPECT_TRUE(shown(notice));
    EXPECT_EQ(controller->current_obj, form(0));
    EXPECT_TRUE(shown(form(0)));
    EXPECT_TRUE(shown(gameControls)) << "a refused request leaves the interface alone";
    // The notice stays up for two seconds: still there 119 frames after the request, gone at 120.
    stepTo(asked + 119);
    EXPECT_TRUE(shown(notice));
    step();
    EXPECT_FALSE(shown(notice));
    // This ends 420 frames after the request, beyond the last sound of an accepted one at 360, so
    // silence shows that no sequence was started behind the notice.
    step(300);
    EXPECT_EQ(controller->current_obj, form(0));
    EXPECT_TRUE(soundFrames().empty());
}

INSTANTIATE_TEST_SUITE_P(ByLevel, PlaneAndHelicopterLock,
                         ::testing::Values(LockCase{0, "plane", true}, LockCase{2, "helicopter", true},
                                           LockCase{4, "plane", true}, LockCase{4, "helicopter", true},
                                           LockCase{5, "plane", false}, LockCase{5, "helicopter", false},
                                           LockCase{9, "plane", false}, LockCase{-1, "plane", false}),
                         test::caseNames(::testing::PrintToString<LockCase>));

TEST_F(FormRequests, AskingForTheCurrentFormDoesNothing) {
    load();
    request("robot");
    // 400 frames outlast both the swap at frame 151 and the last sound at frame 360, so a sequence
    // started by mistake would be caught here.
    step(400);
    EXPECT_EQ(controller->current_obj, form(0));
    EXPECT_TRUE(shown(form(0)));
    EXPECT_TRUE(shown(gameControls));
    EXPECT_TRUE(soundFrames().empty());

    becomeCurrent(1);
    request("car");
    step(400);
    EXPECT_EQ(controller->current_obj, form(1));
    EXPECT_TRUE(shown(form(1)));
    EXPECT_TRUE(soundFrames().empty());
}

TEST_F(FormRequests, TheOtherNameOfTheRoadVehicleFromTheRobotTurnsIntoTheSameObject) {
    load(WorldSetup().roadVehicleNamed("truck"));
    // The object is called truck while the request says car. Form 1 is picked all the same, and
    // its own name is left as it was.
    const long asked = request("car");
    EXPECT_EQ(controller->current_obj, form(1));
    stepTo(asked + 151);
    EXPECT_TRUE(shown(form(1)));
    EXPECT_EQ(form(1)->name(), "truck");
}

TEST_F(FormRequests, RobotToRoadVehicleUnfoldsTheModelWhereTheRobotStood) {
    load();
    step(90);  // past the moment the level hides the car's canvas
    // A heading other than zero makes it visible that the turn is copied, first to the unfolding
    // model and also to the car while that is still hidden.
    form(0)->transform().setEulerAngles({0, 30, 0});
    const eng::Vec3 robotAt = form(0)->transform().position();
    const long asked = request("car");

    // The immediate part.
    EXPECT_EQ(interfaceShown(), (std::vector<bool>{false, false, false, true})) << "the car's canvas comes up";
    EXPECT_FALSE(shown(stickObject));
    EXPECT_FALSE(shown(form(0)));
    EXPECT_FALSE(shown(animrobot));
    EXPECT_TRUE(shown(robotTransform));
    EXPECT_TRUE(eng::approximately(robotTransform->transform().position(), robotAt));
    EXPECT_NEAR(robotTransform->transform().eulerAngles().y, 30, 1e-3);
    // The car is current from the request on, but its object stays hidden until the swap, so code
    // that reads current_obj in between gets a hidden object.
    EXPECT_EQ(controller->current_obj, form(1));
    EXPECT_FALSE(shown(form(1)));
    EXPECT_NEAR(form(1)->transform().eulerAngles().y, 30, 1e-3);
    EXPECT_TRUE(controller->check);
    // While the model unfolds the follow camera watches a separate viewpoint from 13 away and 4
    // up. At the swap it turns to the car itself with 5.41 and 2.5.
    EXPECT_EQ(follow->target, transformViewpoint);
    EXPECT_FLOAT_EQ(follow->distance, 13);
    EXPECT_FLOAT_EQ(follow->height, 4);

    // Frame 61 is when the effects come up for the bike, so this is the moment they would show
    // here too.
    stepTo(asked + 61);
    EXPECT_FALSE(shown(effects[0])) << "the road vehicle has its own model, no effects";
    // 150 frames are the full 2.5 seconds and the swap falls on the next one. Checking both sides
    // pins it to a single frame.
    stepTo(asked + 150);
    EXPECT_FALSE(shown(form(1)));
    EXPECT_TRUE(shown(robotTransform));
    step();
    EXPECT_TRUE(shown(form(1)));
    EXPECT_FALSE(shown(robotTransform));
    // The offset runs along the world's axes, not the robot's. Turned by the 30 degree heading,
    // the 10 in x would shrink to about 8.66 and this would fail.
    EXPECT_TRUE(eng::approximately(form(1)->transform().position(), robotAt + eng::Vec3{10, 1, 0}));
    EXPECT_TRUE(form(1)->getComponent<plat::CarController>()->canControl);
    EXPECT_TRUE(robotTransform->getComponent<eng::Animator>()->getBool("start"));
    // The flag was true right after the request and is false once the car is out, so it brackets
    // the running sequence.
    EXPECT_FALSE(controller->check);
    EXPECT_FALSE(body(1)->isKinematic());
    EXPECT_EQ(follow->target, form(1));
    EXPECT_FLOAT_EQ(follow->distance, 5.41f);
    EXPECT_FLOAT_EQ(follow->height, 2.5f);
    EXPECT_EQ(interfaceShown(), (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(shown(stickObject)) << "the car drives with its canvas";
}

TEST_F(FormRequests, TheRobotToFormSoundPlaysAtTwoFiveAndSixSeconds) {
    load();
    const long asked = request("bike");
    step(400);
    // The last two sounds come after the bike has appeared at frame 151, so the sound schedule
    // outlives the visible change and must not be cut off by it.
    EXPECT_EQ(soundFrames(), (std::vector<long>{asked + 120, asked + 300, asked + 360}));
}

TEST_F(FormRequests, RobotToBikeShowsTheEffectsOverTheRobotAndHandsTheViewToTheBikeCamera) {
    load();
    form(0)->transform().setEulerAngles({0, 200, 0});
    const eng::Vec3 robotAt = form(0)->transform().position();
    const long asked = request("bike");
    EXPECT_TRUE(shown(animrobot));
    EXPECT_TRUE(eng::approximately(animrobot->transform().position(), robotAt));
    EXPECT_TRUE(shown(bikeCanvas));

    stepTo(asked + 60);
    EXPECT_FALSE(shown(effects[0]));
    // The effects wait for one full second: hidden at frame 60, up at 61. They stand 8 above the
    // place the robot had when the request was made.
    step();
    for (eng::Object* effect : effects) {
        EXPECT_TRUE(shown(effect));
        EXPECT_TRUE(eng::approximately(effect->transform().position(), robotAt + eng::Vec3{0, 8, 0}));
    }
    stepTo(asked + 150);
    EXPECT_TRUE(shown(effects[1]));
    EXPECT_FALSE(shown(form(2)));
    step();
    EXPECT_FALSE(shown(effects[0]));
    EXPECT_FALSE(shown(effects[1]));
    EXPECT_FALSE(shown(animrobot));
    EXPECT_TRUE(shown(form(2)));
    // The car appears 10 to the side and 1 up, but the bike takes the robot's exact place and
    // heading.
    EXPECT_TRUE(eng::approximately(form(2)->transform().position(), robotAt));
    EXPECT_NEAR(form(2)->transform().eulerAngles().y, 200, 1e-3);
    // The bike brings its own camera, so the follow camera has to go off in the same swap, or both
    // would be on.
    EXPECT_TRUE(bikeCamera->enabled());
    EXPECT_FALSE(follow->enabled());
    EXPECT_FALSE(body(2)->isKinematic());
}

// The index is the argument for form(), above is added to the robot's y, and distance and height
// are the values the follow camera ends with.
struct FlyingCase {
    const char* form;
    int index;
    float above;
    float distance;
    float height;

    friend void PrintTo(const FlyingCase& c, std::ostream* out) { *out << c.form; }
};

class RobotToFlyingForm : public FormRequests, public ::testing::WithParamInterface<FlyingCase> {};

TEST_P(RobotToFlyingForm, AppearsAboveTheRobotWithTheStickWalkingAhead) {
    const FlyingCase& c = GetParam();
    load(atLevel(5));
    // These stand for settings left over from an earlier flight. The axis has to be put back to
    // Forward by the sequence, while the 7 has to survive it.
    stick->verticalAxis = plat::VerticalAxis::Altitude;
    stick->verticalSpeed = 7;
    const eng::Vec3 robotAt = form(0)->transform().position();
    const long asked = request(c.form);
    EXPECT_EQ(controller->current_obj, form(c.index));
    stepTo(asked + 150);
    EXPECT_FALSE(shown(form(c.index)));
    step();
    EXPECT_TRUE(shown(form(c.index)));
    EXPECT_TRUE(eng::approximately(form(c.index)->transform().position(), robotAt + eng::Vec3{0, c.above, 0}));
    EXPECT_TRUE(shown(stickObject));
    EXPECT_EQ(stick->verticalAxis, plat::VerticalAxis::Forward);
    EXPECT_FLOAT_EQ(stick->verticalSpeed, 7) << "the robot-to-form sequence sets no speed";
    EXPECT_EQ(follow->target, form(c.index));
    EXPECT_FLOAT_EQ(follow->distance, c.distance);
    EXPECT_FLOAT_EQ(follow->height, c.height);
    EXPECT_EQ(interfaceShown(), (std::vector<bool>{true, true, true, false}));
}

INSTANTIATE_TEST_SUITE_P(HelicopterAndPlane, RobotToFlyingForm,
                         ::testing::Values(FlyingCase{"helicopter", 3, 24, 27.5f, 10},
                                           FlyingCase{"plane", 4, 34, 15, 5}),
                         test::caseNames(&FlyingCase::form));

TEST_F(FormRequests, ARequestInFlightLandsFirst) {
    load();
    controller->onflymode(true);
    step(30);
    // No frame is stepped after this call, so the landing has to happen inside the request: flags
    // off and gravity back before the sequence plays.
    request("bike");
    EXPECT_FALSE(RoboTransformControler_Vorn17::flymode);
    EXPECT_EQ(allFlightFlags(), std::vector<bool>(10, false));
    EXPECT_TRUE(body(0)->useGravity());
    EXPECT_FALSE(shown(takeOff)) << "not while the sequence plays";
    EXPECT_FALSE(shown(land));
}

TEST_F(FormRequests, TheSequenceHoldsWhileTheGameIsStopped) {
    load();
    const long asked = request("bike");
    step(30);
    runtime.clock().setTimeScale(0);
    step(600);
    EXPECT_FALSE(shown(form(2)));
    runtime.clock().setTimeScale(1);
    // 30 frames ran before the stop and 120 run after it, which makes 150, the last frame with the
    // bike still hidden. The 600 stopped frames in between add nothing.
    stepTo(asked + 30 + 600 + 120);
    EXPECT_FALSE(shown(form(2)));
    // The first of these is running frame 151, on which the bike is due; the second is one frame
    // of slack.
    step(2);
    EXPECT_TRUE(shown(form(2)));
}

TEST_F(FormRequests, AFormMissingFromTheSceneBreaksNothing) {
    // Form 3 is the helicopter, and level 5 keeps the lock from refusing it first. The current
    // object ends up null, which its readers have to allow for, and the controls must still be on
    // screen past the swap.
    load(atLevel(5).missing(3));
    const long asked = request("helicopter");
    stepTo(asked + 160);
    EXPECT_EQ(controller->current_obj, nullptr);
    EXPECT_TRUE(shown(gameControls));
}

TEST_F(FormRequests, ANameOutsideTheTableTakesNoBranch) {
    // At level 5 the lock is open, so it cannot be the reason why the robot stays current.
    load(atLevel(5));
    const long asked = request("boat");
    stepTo(asked + 160);
    EXPECT_EQ(controller->current_obj, form(0)) << "no branch takes an unknown name";
    EXPECT_TRUE(shown(gameControls));
}

}  // namespace
