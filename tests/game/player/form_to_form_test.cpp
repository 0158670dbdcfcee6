// The 3.5 s form-to-form sequence: a vehicle form into another or back into the robot.
#include <gtest/gtest.h>

#include <ostream>

#include "player_world.h"
#include "support/case_names.h"

namespace {

using test::atLevel;
using test::PlayerWorld;
using FormToForm = PlayerWorld;

// One row of the table of changes: the form left, the form asked for, and what the camera and the
// stick must hold once the sequence has ended.
struct ChangeCase {
    const char* name;
    int from;
    const char* to;
    int toIndex;
    float above;
    int cameraTarget;  // index in players; -1 the robot's follow target; -2 the bike camera
    float distance;
    float height;
    float stickSpeed;  // 0: left as it was

    // GoogleTest finds this overload through argument-dependent lookup, so a failing case prints
    // its name instead of raw bytes.
    friend void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }
};

class Change : public PlayerWorld, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(Change, ShowsTheNewFormWhereTheOldOneStoodAfterThreeAndAHalfSeconds) {
    const ChangeCase& c = GetParam();
    load(atLevel(5));
    becomeCurrent(c.from);
    step(90);
    // No row lists 7 as a stick speed, so a speed left alone can be told from one the sequence
    // wrote.
    stick->verticalSpeed = 7;
    eng::Object* old = form(c.from);
    old->transform().setPosition({12, 40, -6});
    old->transform().setEulerAngles({0, 135, 0});
    const long asked = request(c.to);

    // 3.5 s at 60 frames a second is 210 frames. Stopping at 209 and then stepping once pins the
    // switch to exactly that frame.
    stepTo(asked + 209);
    EXPECT_EQ(controller->current_obj, old) << "the current form changes at the end";
    EXPECT_FALSE(shown(form(c.toIndex)));
    step();
    eng::Object* now = form(c.toIndex);
    EXPECT_EQ(controller->current_obj, now);
    EXPECT_TRUE(shown(now));
    EXPECT_FALSE(shown(old));
    // Only the height may differ from the old position: CarToPlane expects (12, 74, -6), while
    // PlaneToRobot expects (12, 40, -6).
    EXPECT_TRUE(eng::approximately(now->transform().position(), eng::Vec3{12, 40 + c.above, -6}))
        << now->transform().position();
    EXPECT_NEAR(now->transform().eulerAngles().y, 135, 1e-3);
    EXPECT_TRUE(body(c.toIndex)->isKinematic()) << "this sequence ends with a kinematic body";
    EXPECT_TRUE(shown(gameControls));
    EXPECT_TRUE(shown(pauseButton));
    // With the bike camera on, the follow camera must be off, and the row's distance and height
    // are not compared. That is why PlaneToBike can hold zeros there.
    if (c.cameraTarget == -2) {
        EXPECT_TRUE(bikeCamera->enabled());
        EXPECT_FALSE(follow->enabled());
    } else {
        EXPECT_TRUE(follow->enabled());
        EXPECT_EQ(follow->target, c.cameraTarget == -1 ? robotTarget : form(c.cameraTarget));
        EXPECT_FLOAT_EQ(follow->distance, c.distance);
        EXPECT_FLOAT_EQ(follow->height, c.height);
    }
    EXPECT_FLOAT_EQ(stick->verticalSpeed, c.stickSpeed == 0 ? 7 : c.stickSpeed);
}

INSTANTIATE_TEST_SUITE_P(Forms, Change,
                         ::testing::Values(ChangeCase{"PlaneToRobot", 4, "robot", 0, 0, -1, 27.5f, 10, 5},
                                           ChangeCase{"CarToPlane", 1, "plane", 4, 34, 4, 15, 5, 50},
                                           ChangeCase{"BikeToHelicopter", 2, "helicopter", 3, 24, 3, 27.5f, 10, 30},
                                           ChangeCase{"HelicopterToCar", 3, "car", 1, 0, 1, 5.41f, 2.5f, 0},
                                           ChangeCase{"PlaneToBike", 4, "bike", 2, 0, -2, 0, 0, 0}),
                         test::caseNames());

TEST_F(FormToForm, TheOldFormStaysInViewWhileTheRoadVehicleGoesAtOnce) {
    load(atLevel(5));
    becomeCurrent(4);
    step(90);
    // The road vehicle is shown by hand although the plane is current, and it stands well apart
    // from the plane. Without two separate places the checks could not tell which of them the
    // model's position came from.
    form(1)->setActive(true);
    form(1)->transform().setPosition({-30, 0.5f, 8});
    form(1)->transform().setEulerAngles({0, 250, 0});
    bikeCanvas->setActive(true);
    form(4)->transform().setPosition({3, 50, 3});
    const long asked = request("robot");

    // No frame has run since the request, so everything checked up to the next stepTo is done
    // inside the request call itself.
    EXPECT_TRUE(shown(form(4)));
    EXPECT_FALSE(shown(form(1))) << "hidden even though the plane is the form being left";
    EXPECT_TRUE(body(4)->isKinematic());
    EXPECT_TRUE(eng::approximately(form(0)->transform().position(), {3, 50, 3}));
    EXPECT_TRUE(shown(animrobot));
    EXPECT_TRUE(eng::approximately(animrobot->transform().position(), {-30, 0.5f, 8}))
        << "the model stands where the road vehicle was, not at the player";
    EXPECT_NEAR(animrobot->transform().eulerAngles().y, 250, 1e-3);
    EXPECT_TRUE(robotTransform->getComponent<eng::Animator>()->getBool("start"));
    EXPECT_FALSE(shown(vehicleCanvas));
    EXPECT_FALSE(shown(bikeCanvas));
    EXPECT_FALSE(shown(stickObject));
    EXPECT_FALSE(shown(gameControls));
    EXPECT_TRUE(controller->check);
    EXPECT_EQ(follow->target, transformViewpoint);
    EXPECT_FLOAT_EQ(follow->distance, 13);
    EXPECT_FLOAT_EQ(follow->height, 4);

    // Frame 150 is 2.5 s in, past the 2 s mark at which the effects would appear without a model.
    stepTo(asked + 150);
    EXPECT_TRUE(shown(form(4)));
    EXPECT_FALSE(shown(effects[0])) << "no effects while a model plays";
    stepTo(asked + 210);
    EXPECT_FALSE(shown(form(4)));
    EXPECT_TRUE(shown(form(0)));
    EXPECT_TRUE(eng::approximately(form(0)->transform().position(), {3, 50, 3})) << "in mid-air, where the plane was";
    EXPECT_FALSE(shown(animrobot));
    EXPECT_FALSE(controller->check);
    EXPECT_TRUE(shown(stickObject));
    EXPECT_EQ(stick->verticalAxis, plat::VerticalAxis::Forward);
}

class ModelAtTheEnd : public FormToForm, public ::testing::WithParamInterface<const char*> {};

TEST_P(ModelAtTheEnd, IsHiddenWhateverFormTheChangeEndsOn) {
    load(atLevel(5));
    // The start form must differ from the one asked for: a change to the helicopter starts from
    // the plane, the others from the helicopter.
    becomeCurrent(std::string(GetParam()) == "helicopter" ? 4 : 3);
    const long asked = request(GetParam());
    stepTo(asked + 209);
    EXPECT_TRUE(shown(animrobot)) << "it plays through the sequence";
    step();
    EXPECT_EQ(controller->current_obj->name(), GetParam());
    EXPECT_FALSE(shown(animrobot));
}

INSTANTIATE_TEST_SUITE_P(EveryForm, ModelAtTheEnd, ::testing::Values("car", "bike", "helicopter", "plane", "robot"),
                         test::caseNames([](const char* form) { return std::string(form); }));

TEST_F(FormToForm, EffectsShowAtTwoSecondsOnlyWhenNoModelPlays) {
    load(atLevel(5));
    becomeCurrent(3);
    const eng::Vec3 at = form(3)->transform().position();
    // The request itself sets check, so the flag can only be cleared after this call.
    const long asked = request("plane");
    controller->check = false;  // as if the model had been put away meanwhile
    // Two seconds are 120 frames: the effects are still hidden at 119 and shown one step later.
    stepTo(asked + 119);
    EXPECT_FALSE(shown(effects[0]));
    step();
    EXPECT_TRUE(shown(effects[0]));
    EXPECT_TRUE(eng::approximately(effects[0]->transform().position(), at + eng::Vec3{0, 2, 0}));
    stepTo(asked + 210);
    EXPECT_FALSE(shown(effects[0]));
}

TEST_F(FormToForm, TheSoundPlaysOnceAtTwoSeconds) {
    load(atLevel(5));
    becomeCurrent(3);
    const long asked = request("bike");
    // Runs well past the end at frame 210, so a second play would also land in the list and fail
    // the comparison.
    step(400);
    EXPECT_EQ(soundFrames(), (std::vector<long>{asked + 120}));
}

TEST_F(FormToForm, TheOtherNameOfTheRoadVehiclePlaysTheWholeSequenceOnTheSameObject) {
    load();
    becomeCurrent(1);
    const eng::Vec3 at = form(1)->transform().position();
    // The object is still named car in this scene; truck is a second name the request accepts for
    // it.
    const long asked = request("truck");
    EXPECT_FALSE(shown(form(1)));
    EXPECT_FALSE(shown(gameControls));
    stepTo(asked + 210);
    EXPECT_EQ(controller->current_obj, form(1));
    EXPECT_TRUE(shown(form(1)));
    EXPECT_TRUE(eng::approximately(form(1)->transform().position(), at, 1e-3f));
    EXPECT_TRUE(shown(vehicleCanvas));
    EXPECT_EQ(soundFrames(), (std::vector<long>{asked + 120}));
}

TEST_F(FormToForm, FormsWithoutABodySkipTheKinematicSteps) {
    load(atLevel(5).bodiless(0).bodiless(4));
    const long toPlane = request("plane");
    // Leaving the robot takes less than 210 frames: the plane is current by frame 151. The second
    // request depends on that, so a failed check here stops the test.
    stepTo(toPlane + 151);
    ASSERT_EQ(controller->current_obj, form(4));
    const long toRobot = request("robot");
    stepTo(toRobot + 210);
    EXPECT_EQ(controller->current_obj, form(0));
    EXPECT_TRUE(shown(form(0)));
    EXPECT_TRUE(shown(gameControls));
}

TEST_F(FormToForm, AskingForBikeWhileThePlaneFliesLandsFirst) {
    load(atLevel(5));
    becomeCurrent(4);
    controller->onflymode(true);
    step(150);
    request("bike");
    // No frame runs between the request and these checks, so the landing must happen within the
    // call. The ten flags are static, forward and up for each of the five forms, and all have to
    // be down.
    EXPECT_FALSE(RoboTransformControler_Vorn17::flymode);
    EXPECT_EQ(allFlightFlags(), std::vector<bool>(10, false));
    EXPECT_TRUE(body(4)->useGravity());
    EXPECT_TRUE(body(4)->isKinematic()) << "and the plane holds still while the sequence plays";
}

}  // namespace
