// Level start of the player: the current form, the buttons, the target and HUD by level index, and
// the road vehicle's canvas hidden a second in.
#include <gtest/gtest.h>

#include <ostream>

#include "player_world.h"
#include "support/case_names.h"

namespace {

using test::atLevel;
using test::PlayerWorld;
using test::WorldSetup;

// One level index with what the controller must make of it. The HUD numbers levels from 1, so
// index 4 reads "Level 5", and the counter starts at 0 over the target.
struct LevelCase {
    int level;
    int target;
    const char* statement;
    const char* levelText;
    const char* counter;

    // Also supplies the case names, through PrintToString in the suite below, so two cases must
    // not print alike.
    friend void PrintTo(const LevelCase& c, std::ostream* out) { *out << "level " << c.level; }
};

class LevelStart : public PlayerWorld, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelStart, SetsTheTargetAndTheHudTextsFromTheLevelIndex) {
    const LevelCase& c = GetParam();
    load(atLevel(c.level));
    EXPECT_EQ(controller->totalcarhit, c.target);
    EXPECT_EQ(statement->text(), c.statement);
    EXPECT_EQ(levelText->text(), c.levelText);
    EXPECT_EQ(totalCars->text(), c.counter);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelStart,
                         ::testing::Values(LevelCase{0, 2, "Shoot 2 cars", "Level 1", "0/2"},
                                           LevelCase{1, 3, "Shoot 3 cars", "Level 2", "0/3"},
                                           LevelCase{2, 5, "Shoot 5 cars", "Level 3", "0/5"},
                                           LevelCase{3, 7, "Shoot 7 cars", "Level 4", "0/7"},
                                           LevelCase{4, 10, "Shoot 10 cars", "Level 5", "0/10"},
                                           LevelCase{5, 12, "Shoot 12 cars", "Level 6", "0/12"},
                                           LevelCase{6, 15, "Shoot 15 cars", "Level 7", "0/15"},
                                           LevelCase{7, 17, "Shoot 17 cars", "Level 8", "0/17"},
                                           LevelCase{8, 18, "Shoot 18 cars", "Level 9", "0/18"},
                                           LevelCase{9, 20, "Shoot 20 cars", "Level 10", "0/20"},
                                           // Outside the table the target stays at 0.
                                           LevelCase{10, 0, "Shoot 0 cars", "Level 11", "0/0"},
                                           LevelCase{-1, 0, "Shoot 0 cars", "Level 0", "0/0"}),
                         test::caseNames(::testing::PrintToString<LevelCase>));
// clang-format on

using ControllerStart = PlayerWorld;

TEST_F(ControllerStart, AFreshRunPlaysLevelIndexZero) {
    eng::resetStatics();
    // A bare hub: no forms, buttons or texts are set on the controller, so it has to start with
    // those references empty.
    runtime.scenes().addScene("World", [](eng::Scene& s) {
        eng::Object* hub = s.createObject("controls");
        hub->addComponent<RoboTransformControler_Vorn17>();
    });
    runtime.scenes().loadScene(0);
    runtime.step();
    auto* c = runtime.activeScene()->find("controls")->getComponent<RoboTransformControler_Vorn17>();
    // With the statics reset the level index is 0, whose target in the table above is 2.
    EXPECT_EQ(c->totalcarhit, 2);
}

TEST_F(ControllerStart, StartsAsTheRobotOnTheGroundWithTheLandButtonHidden) {
    load();
    EXPECT_EQ(controller->current_obj, form(0));
    EXPECT_EQ(controller->getcurrent_objplayer(), form(0));
    EXPECT_TRUE(shown(takeOff)) << "the take-off button stays as the scene shows it";
    EXPECT_FALSE(shown(land));
    EXPECT_FALSE(RoboTransformControler_Vorn17::flymode);
}

TEST_F(ControllerStart, ANewLevelClearsTheHitCountAndFlightLeftByThePreviousOne) {
    load();
    controller->onflymode(true);
    RoboTransformControler_Vorn17::carshitcount = 4;
    // Makes sure flight was really on, or finding it off after the restart would prove nothing.
    ASSERT_TRUE(RoboTransformControler_Vorn17::flymode);

    // Restart: the same scene again, the statics as the last level left them.
    runtime.scenes().loadScene(0);
    step();
    // The fixture's controller belongs to the scene just replaced, so the new one is looked up in
    // the active scene.
    auto* again = runtime.activeScene()->findWithTag("controls")->getComponent<RoboTransformControler_Vorn17>();
    // The statics outlive the scene, so it is the new controller's start that has to clear them.
    EXPECT_EQ(RoboTransformControler_Vorn17::carshitcount, 0);
    EXPECT_FALSE(RoboTransformControler_Vorn17::flymode);
    // load without arguments plays level index 2, hence the target of 5.
    EXPECT_EQ(again->TotalCarstext->text(), "0/5");
}

TEST_F(ControllerStart, HidesTheRoadVehiclesCanvasOneSecondAfterTheStart) {
    load();
    // The level started in frame 1; its 1 s delay is due at frame 61.
    stepTo(60);
    EXPECT_TRUE(shown(vehicleCanvas));
    step();
    EXPECT_FALSE(shown(vehicleCanvas));
}

TEST_F(ControllerStart, ARoadVehicleAskedForInTheFirstSecondKeepsItsControls) {
    load();
    const long asked = request("car");
    // The change takes 151 frames from the request, well past frame 61 when the hiding is due, so
    // a hide that ignored the request would show here.
    stepTo(asked + 151);
    EXPECT_EQ(controller->current_obj, form(1));
    EXPECT_TRUE(shown(vehicleCanvas));
    EXPECT_TRUE(form(1)->getComponent<plat::CarController>()->canControl);
}

TEST_F(ControllerStart, TheSpareControlsDoNothing) {
    load();
    controller->curr_P_flysetting();
    controller->curr_P_nonflysetting();
    controller->start_transformto_Robo();
    EXPECT_EQ(controller->current_obj, form(0));
    EXPECT_TRUE(shown(form(0)));
    EXPECT_TRUE(shown(gameControls));
}

TEST_F(ControllerStart, AMissingRobotLeavesNoCurrentFormAndNothingBreaks) {
    load(WorldSetup().missing(0));
    EXPECT_EQ(controller->current_obj, nullptr);
    // With no current form, a change of form, a take-off and a landing must pass without effect.
    controller->start_transformationto_Obj("car");
    controller->onflymode(true);
    controller->onflymode(false);
    // 300 frames outlast both a change of form (151) and a climb (120), so late work left behind
    // by the calls above would have run.
    step(300);
    EXPECT_EQ(controller->current_obj, nullptr);
    EXPECT_EQ(statement->text(), "Shoot 5 cars");
}

}  // namespace
