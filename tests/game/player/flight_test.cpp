// Flight: take-off, the 2 s climb, cruising with the joystick on altitude, the tilt, and landing.
#include <gtest/gtest.h>

#include <ostream>

#include "player_world.h"
#include "support/case_names.h"

namespace {

using test::atLevel;
using test::PlayerWorld;
using test::WorldSetup;
using Flight = PlayerWorld;

// Indexed by form number, the same order as form(i); the landing cases take their names from it.
const char* const kFormNames[] = {"robot", "car", "bike", "helicopter", "plane"};

// Index of each form's forward flag in allFlightFlags(); its up flag follows.
std::vector<bool> flagsOf(int form, bool forward, bool up) {
    // Ten flags, two to a form: the plane, form 4, has forward at index 8 and up at index 9. The
    // form must lie between 0 and 4.
    std::vector<bool> flags(10, false);
    flags[form * 2] = forward;
    flags[form * 2 + 1] = up;
    return flags;
}

TEST_F(Flight, ThePlaneClimbsAndFliesAheadForTwoSecondsThenOnlyFliesAhead) {
    load(atLevel(5));
    becomeCurrent(4);
    form(4)->transform().setPosition({0, 30, 0});
    const eng::Vec3 from = form(4)->transform().position();
    const long tookOff = frame;
    controller->onflymode(true);

    step();
    // One frame moves the plane 0.2 up and 1 ahead, which is 12 and 60 units a second at 60 frames
    // a second.
    EXPECT_TRUE(eng::approximately(form(4)->transform().position() - from, {0, 0.2f, 1.0f}, 1e-3f));
    // The end of the climb is due 2 s (120 frames) on, after that frame's own steps.
    stepTo(tookOff + 120);
    EXPECT_TRUE(eng::approximately(form(4)->transform().position() - from, {0, 24, 120}, 1e-2f));
    step();
    // 120 climbing frames gave 24 up and 120 ahead; the next adds 1 ahead and no height, so the
    // climb ended in frame 120 but after that frame's movement.
    EXPECT_TRUE(eng::approximately(form(4)->transform().position() - from, {0, 24, 121}, 1e-2f));
    EXPECT_EQ(allFlightFlags(), flagsOf(4, true, false));
}

TEST_F(Flight, AFallingPlaneTakesOffFromRest) {
    load(atLevel(5));
    becomeCurrent(4);
    form(4)->transform().setPosition({0, 30, 0});
    // Left in place, this velocity would add a sideways drift and a fall of 12 units a second, as
    // much as the climb gains.
    body(4)->setVelocity({3, -12, 0});
    const long tookOff = frame;
    controller->onflymode(true);
    // Checked before a frame runs, so it is onflymode itself that stops the body.
    EXPECT_TRUE(eng::approximately(body(4)->velocity(), {0, 0, 0}, 1e-6f));
    stepTo(tookOff + 120);
    const eng::Vec3 cruising = form(4)->transform().position();
    step(30);
    EXPECT_TRUE(eng::approximately(form(4)->transform().position() - cruising, {0, 0, 30}, 1e-2f))
        << "after the climb it only moves forward";
}

TEST_F(Flight, TheRobotBarelyDriftsForwardInFlight) {
    load();
    form(0)->transform().setPosition({0, 30, 0});
    const eng::Vec3 from = form(0)->transform().position();
    controller->onflymode(true);
    step(10);
    // Ten frames lift the robot 2 units, the same 0.2 a frame as the plane, but carry it forward
    // just 0.001 a frame.
    EXPECT_TRUE(eng::approximately(form(0)->transform().position() - from, {0, 2, 0.01f}, 1e-3f));
}

TEST_F(Flight, TheFormTiltsAgainstTheStickAndKeepsItsHeading) {
    load();
    form(0)->transform().setPosition({0, 30, 0});
    form(0)->transform().setEulerAngles({0, 70, 0});
    controller->onflymode(true);
    stick->hold({1, 0});
    step();
    // Angles come back between 0 and 360, so a roll of -45 reads 315 and a pitch of -30 reads 330.
    EXPECT_TRUE(eng::approximately(form(0)->transform().localEulerAngles(), {0, 70, 315}, 1e-2f))
        << "full right rolls to -45";
    stick->hold({0, 1});
    step();
    // The roll is back at 0 after a single frame, so the tilt follows the stick's present position
    // and does not build up.
    EXPECT_TRUE(eng::approximately(form(0)->transform().localEulerAngles(), {330, 70, 0}, 1e-2f))
        << "full up pitches to -30";
}

class Landing : public PlayerWorld, public ::testing::WithParamInterface<int> {};

TEST_P(Landing, StandsTheFormUprightWithItsHeading) {
    load(atLevel(5));
    if (GetParam() != 0) becomeCurrent(GetParam());
    form(GetParam())->transform().setPosition({0, 30, 0});
    form(GetParam())->transform().setEulerAngles({0, 70, 0});
    controller->onflymode(true);
    stick->hold({0.8f, 1});
    // Three frames with the stick held tilt the form first, so there is something to straighten.
    step(3);
    stick->release();
    controller->onflymode(false);
    // No frame runs after the landing call, so the call itself sets pitch and roll to 0 and keeps
    // the heading of 70.
    EXPECT_TRUE(eng::approximately(form(GetParam())->transform().localEulerAngles(), {0, 70, 0}, 1e-2f))
        << form(GetParam())->transform().localEulerAngles();
}

INSTANTIATE_TEST_SUITE_P(EveryForm, Landing, ::testing::Values(0, 1, 2, 3, 4),
                         test::caseNames([](int index) { return std::string(kFormNames[index]); }));

TEST_F(Flight, OnTheGroundTheStickDoesNotTilt) {
    load();
    stick->hold({1, 1});
    step();
    EXPECT_TRUE(eng::approximately(form(0)->transform().localEulerAngles(), {0, 0, 0}, 1e-3f));
}

// What taking off does to the follow camera for a form. With cameraTarget at -1 the distance and
// height are not compared, so their zeros carry no meaning.
struct TakeOffCase {
    const char* name;
    int form;
    int cameraTarget;  // index in players, or -1: the camera keeps its target
    float distance;
    float height;

    friend void PrintTo(const TakeOffCase& c, std::ostream* out) { *out << c.name; }
};

class TakeOff : public PlayerWorld, public ::testing::WithParamInterface<TakeOffCase> {};

TEST_P(TakeOff, HandsTheFormToFlightAndHidesTheInterface) {
    const TakeOffCase& c = GetParam();
    load(atLevel(5));
    if (c.form != 0) becomeCurrent(c.form);
    // Read after the change of form, which may itself have moved the camera, so just the take-off
    // is judged.
    eng::Object* before = follow->target;
    controller->onflymode(true);

    EXPECT_TRUE(RoboTransformControler_Vorn17::flymode);
    EXPECT_EQ(interfaceShown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(shown(stickObject));
    EXPECT_FALSE(shown(takeOff));
    EXPECT_TRUE(shown(land));
    EXPECT_FALSE(body(c.form)->useGravity());
    EXPECT_FALSE(body(c.form)->isKinematic());
    EXPECT_TRUE(follow->enabled());
    // Both flags go up at once: the climb is forward and upward flight together, and its end drops
    // the upward one.
    EXPECT_EQ(allFlightFlags(), flagsOf(c.form, true, true));
    EXPECT_EQ(follow->target, c.cameraTarget < 0 ? before : form(c.cameraTarget));
    if (c.cameraTarget >= 0) {
        EXPECT_FLOAT_EQ(follow->distance, c.distance);
        EXPECT_FLOAT_EQ(follow->height, c.height);
    }
}

TEST_P(TakeOff, EndsTheClimbTwoSecondsLaterWithTheStickOnAltitude) {
    const TakeOffCase& c = GetParam();
    load(atLevel(5));
    if (c.form != 0) becomeCurrent(c.form);
    const long tookOff = frame;
    controller->onflymode(true);
    // Frame 119 is the last one before the climb ends at 2 s; one more frame switches the stick to
    // altitude and brings the interface back.
    stepTo(tookOff + 119);
    EXPECT_EQ(allFlightFlags(), flagsOf(c.form, true, true));
    EXPECT_EQ(stick->verticalAxis, plat::VerticalAxis::Forward);
    EXPECT_FALSE(shown(gameControls));
    step();
    EXPECT_EQ(allFlightFlags(), flagsOf(c.form, true, false));
    EXPECT_EQ(stick->verticalAxis, plat::VerticalAxis::Altitude);
    EXPECT_TRUE(shown(stickObject));
    // The last entry stays hidden in the air for the car too; it comes back when the car lands.
    EXPECT_EQ(interfaceShown(), (std::vector<bool>{true, true, true, false}));
}

INSTANTIATE_TEST_SUITE_P(EveryForm, TakeOff,
                         ::testing::Values(TakeOffCase{"robot", 0, -1, 0, 0}, TakeOffCase{"car", 1, 1, 27, 6},
                                           TakeOffCase{"bike", 2, 2, 27, 8}, TakeOffCase{"helicopter", 3, -1, 0, 0},
                                           TakeOffCase{"plane", 4, -1, 0, 0}),
                         test::caseNames());

TEST_F(Flight, TheWheeledFormsHandTheirGroundControlsOverOnTakeOff) {
    load();
    becomeCurrent(2);
    // Switched on by hand, so the take-off has something to switch off.
    bikeCanvas->setActive(true);
    bikeCamera->setEnabled(true);
    controller->onflymode(true);
    EXPECT_FALSE(shown(bikeCanvas));
    EXPECT_FALSE(bikeCamera->enabled());
    EXPECT_FALSE(form(2)->getComponent<plat::BikeController>()->enabled());

    // Lands before the change, so the car's take-off starts from the ground and not from a form
    // held in the air.
    controller->onflymode(false);
    becomeCurrent(1);
    controller->onflymode(true);
    EXPECT_FALSE(form(1)->getComponent<plat::CarController>()->enabled());
}

TEST_F(Flight, LandingTheRoadVehicleGivesItBackItsCanvasAndCamera) {
    load();
    becomeCurrent(1);
    controller->onflymode(true);
    // Turns the camera to another form at distance 1 and height 1, so finding the car's 27 and 6
    // afterwards shows that the landing set them.
    follow->CameraSwitch(form(3), 1, 1);
    controller->onflymode(false);

    EXPECT_FALSE(RoboTransformControler_Vorn17::flymode);
    EXPECT_TRUE(shown(takeOff));
    EXPECT_FALSE(shown(land));
    EXPECT_EQ(allFlightFlags(), std::vector<bool>(10, false));
    EXPECT_EQ(interfaceShown(), (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(shown(stickObject));
    EXPECT_TRUE(form(1)->getComponent<plat::CarController>()->enabled());
    EXPECT_TRUE(body(1)->useGravity());
    EXPECT_FALSE(body(1)->isKinematic());
    EXPECT_EQ(follow->target, form(1));
    EXPECT_FLOAT_EQ(follow->distance, 27);
    EXPECT_FLOAT_EQ(follow->height, 6);
}

TEST_F(Flight, LandingTheBikeHandsTheViewToItsOwnCamera) {
    load();
    becomeCurrent(2);
    controller->onflymode(true);
    controller->onflymode(false);
    EXPECT_TRUE(shown(bikeCanvas));
    EXPECT_FALSE(shown(stickObject));
    EXPECT_TRUE(bikeCamera->enabled());
    EXPECT_FALSE(follow->enabled());
    EXPECT_TRUE(form(2)->getComponent<plat::BikeController>()->enabled());
}

TEST_F(Flight, LandingAFlyingFormPutsTheStickBackOnWalkingAhead) {
    load(atLevel(5));
    becomeCurrent(3);
    controller->onflymode(true);
    step(130);
    ASSERT_EQ(stick->verticalAxis, plat::VerticalAxis::Altitude);
    controller->onflymode(false);
    EXPECT_EQ(stick->verticalAxis, plat::VerticalAxis::Forward);
    EXPECT_TRUE(shown(stickObject));
    EXPECT_TRUE(body(3)->useGravity());
}

TEST_F(Flight, TheEndOfTheClimbStillRunsAfterAnEarlyLanding) {
    load();
    becomeCurrent(1);
    const long tookOff = frame;
    controller->onflymode(true);
    step(60);
    controller->onflymode(false);
    // Hidden by hand after the landing, so seeing them again shows that the end of the climb ran.
    gameControls->setActive(false);
    ASSERT_FALSE(shown(stickObject));

    stepTo(tookOff + 119);
    EXPECT_FALSE(shown(stickObject));
    EXPECT_EQ(stick->verticalAxis, plat::VerticalAxis::Forward);
    step();
    // The end of the climb was scheduled at take-off and the landing did not cancel it: at frame
    // 120 it puts the stick on altitude and shows the controls, though flight is over.
    EXPECT_TRUE(shown(stickObject));
    EXPECT_EQ(stick->verticalAxis, plat::VerticalAxis::Altitude);
    EXPECT_TRUE(shown(gameControls));
}

TEST_F(Flight, TheEndOfAClimbCutShortByAChangeOfFormLeavesTheInterfaceHidden) {
    load();
    const long tookOff = frame;
    controller->onflymode(true);
    step(60);
    const long asked = request("bike");
    // One frame past the time the climb would have ended. The change of form is still playing, so
    // the interface stays hidden and comes back with the new form.
    stepTo(tookOff + 121);
    EXPECT_EQ(interfaceShown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(shown(stickObject));
    EXPECT_EQ(stick->verticalAxis, plat::VerticalAxis::Forward);
    stepTo(asked + 151);
    EXPECT_EQ(interfaceShown(), (std::vector<bool>{true, true, true, false}));
}

TEST_F(Flight, StoppingTheForwardMotionLeavesTheFormHanging) {
    load(atLevel(5));
    becomeCurrent(4);
    form(4)->transform().setPosition({0, 30, 0});
    const long tookOff = frame;
    controller->onflymode(true);
    step(150);
    // After 150 frames the climb is over and just the forward flag is left, so clearing it leaves
    // no motion. The form keeps its height because taking off switched its gravity off.
    controller->off_playertranslate();
    const eng::Vec3 hanging = form(4)->transform().position();
    step(30);
    EXPECT_TRUE(eng::approximately(form(4)->transform().position(), hanging, 1e-3f));
    EXPECT_EQ(allFlightFlags(), std::vector<bool>(10, false));
    EXPECT_GT(frame, tookOff + 120);
}

TEST_F(Flight, StoppingWhileClimbingKeepsTheClimbUntilItsEnd) {
    load(atLevel(5));
    becomeCurrent(4);
    form(4)->transform().setPosition({0, 30, 0});
    controller->onflymode(true);
    step(30);
    controller->off_playertranslate();
    const eng::Vec3 at = form(4)->transform().position();
    step(10);
    // Ten frames give 2 up and none ahead: the call cleared the forward flag and left the upward
    // one to the end of the climb.
    EXPECT_TRUE(eng::approximately(form(4)->transform().position() - at, {0, 2, 0}, 1e-3f));
}

TEST_F(Flight, AFormStartsOnTheGroundWhateverItsFlagsSaid) {
    load(atLevel(5));
    // These flags are static and so outlast a form or a scene; becoming the current form has to
    // clear them.
    PlaneControler::plane_trans_check = true;
    PlaneControler::plane_trans_up_check = true;
    becomeCurrent(4);
    EXPECT_FALSE(PlaneControler::plane_trans_check);
    EXPECT_FALSE(PlaneControler::plane_trans_up_check);
}

TEST_F(Flight, AFormWithoutABodyStillFlies) {
    // With no rigid body there is no gravity or velocity to switch, and flight has to work without
    // one: five frames still give 1 up and 0.005 ahead.
    load(WorldSetup().bodiless(0));
    const eng::Vec3 from = form(0)->transform().position();
    controller->onflymode(true);
    step(5);
    EXPECT_TRUE(eng::approximately(form(0)->transform().position() - from, {0, 1, 0.005f}, 1e-3f));
    controller->onflymode(false);
    EXPECT_FALSE(RoboTransformControler_Vorn17::flymode);
}

TEST_F(Flight, AFormNamedOutsideTheTableTakesOffWithoutMoving) {
    load();
    // The form's flight is chosen by its object name. A name with no entry still enters flight
    // mode but gets no flags and no scheduled end of climb, so the stick stays on walking ahead.
    form(0)->setName("walker");
    const eng::Vec3 from = form(0)->transform().position();
    controller->onflymode(true);
    step(150);
    EXPECT_TRUE(RoboTransformControler_Vorn17::flymode);
    EXPECT_EQ(allFlightFlags(), std::vector<bool>(10, false));
    EXPECT_EQ(stick->verticalAxis, plat::VerticalAxis::Forward) << "no end of climb was scheduled";
    EXPECT_NEAR(form(0)->transform().position().z, from.z, 1e-3f);
}

TEST_F(Flight, TakeOffIsNotOfferedWhileASequencePlays) {
    load(atLevel(5));
    const long asked = request("bike");
    EXPECT_FALSE(shown(takeOff));
    // The button is hidden, but the call can still be made, so onflymode has to refuse by itself.
    controller->onflymode(true);
    EXPECT_FALSE(RoboTransformControler_Vorn17::flymode) << "refused mid-sequence";
    EXPECT_EQ(allFlightFlags(), std::vector<bool>(10, false));
    EXPECT_FALSE(shown(land));
    stepTo(asked + 151);
    EXPECT_TRUE(shown(takeOff));
    EXPECT_FALSE(shown(land));
}

// A change of form and how many frames after the request the new form shows: 151 from the robot,
// 210 between two other forms.
struct FirstFrameCase {
    const char* name;
    int from;
    const char* to;
    int toIndex;
    long framesToShow;
    bool held;  // a form-to-form change holds the new form where it appeared: land is offered

    friend void PrintTo(const FirstFrameCase& c, std::ostream* out) { *out << c.name; }
};

class TakeOffAsTheFormAppears : public PlayerWorld, public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(TakeOffAsTheFormAppears, Flies) {
    const FirstFrameCase& c = GetParam();
    load(atLevel(5));
    if (c.from != 0) becomeCurrent(c.from);
    const long asked = request(c.to);
    stepTo(asked + c.framesToShow);
    ASSERT_TRUE(shown(form(c.toIndex)));
    EXPECT_EQ(shown(takeOff), !c.held);
    EXPECT_EQ(shown(land), c.held);
    // Called on the very frame the form appears. Even a held form, which is offered landing, must
    // accept it and climb.
    controller->onflymode(true);
    const eng::Vec3 from = form(c.toIndex)->transform().position();
    step(10);
    EXPECT_TRUE(RoboTransformControler_Vorn17::flymode);
    EXPECT_TRUE(shown(land));
    EXPECT_EQ(allFlightFlags(), flagsOf(c.toIndex, true, true));
    EXPECT_GT(form(c.toIndex)->transform().position().y, from.y + 1) << "it climbs";
}

INSTANTIATE_TEST_SUITE_P(EverySequence, TakeOffAsTheFormAppears,
                         ::testing::Values(FirstFrameCase{"robot_to_bike", 0, "bike", 2, 151, false},
                                           FirstFrameCase{"robot_to_plane", 0, "plane", 4, 151, false},
                                           FirstFrameCase{"car_to_helicopter", 1, "helicopter", 3, 210, true},
                                           FirstFrameCase{"plane_to_bike", 4, "bike", 2, 210, true}),
                         test::caseNames());

TEST_F(Flight, EachFlightControlIsShownOnlyWhenItCanAct) {
    load(atLevel(5));
    // Take-off, land and hover, each as set on its own object (hover also goes with the game controls).
    const auto controls = [this] {
        return std::vector<bool>{takeOff->activeSelf(), land->activeSelf(), hover->activeSelf()};
    };
    using V = std::vector<bool>;
    step();
    EXPECT_EQ(controls(), (V{true, false, false})) << "on the ground";
    controller->onflymode(true);
    EXPECT_EQ(controls(), (V{false, true, true})) << "climbing";
    step(130);
    EXPECT_EQ(controls(), (V{false, true, true})) << "cruising";
    // During the climb hover was active on its own object while the game controls it goes with
    // were hidden; now both are on, so it can be seen.
    EXPECT_TRUE(shown(hover));
    controller->off_playertranslate();
    // With the forward flight stopped there is nothing left for hover to stop, so just landing is
    // offered.
    EXPECT_EQ(controls(), (V{false, true, false})) << "hovering";
    controller->onflymode(false);
    EXPECT_EQ(controls(), (V{true, false, false})) << "landed";
    const long asked = request("helicopter");
    EXPECT_EQ(controls(), (V{false, false, false})) << "during the change";
    stepTo(asked + 151);
    EXPECT_EQ(controls(), (V{true, false, false})) << "the new form, not yet flying";
    controller->onflymode(true);
    step();
    const long changed = request("plane");
    stepTo(changed + 210);
    EXPECT_EQ(controls(), (V{false, true, false})) << "held in mid-air after the change, it can land";
    controller->onflymode(false);
    EXPECT_EQ(controls(), (V{true, false, false})) << "let down, it can take off again";
}

}  // namespace
