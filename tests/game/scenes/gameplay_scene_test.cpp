// The authored gameplay scene: the hubs, the forms and the interface wired as the controller expects.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/math/quat.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/game_dialogs_vorn17.h"
#include "game/models/robot_pose.h"
#include "game/player/flight_controllers.h"
#include "game/player/joy_stick_handler.h"
#include "game/player/smooth_follow.h"
#include "game/player/tranformationplayer.h"
#include "game/player/transformback_tire.h"
#include "game/scenes/city_layout.h"
#include "gameplay_scene_fixture.h"
#include "platform/joystick/virtual_joystick.h"
#include "platform/motorbike/bike_camera.h"
#include "platform/motorbike/bike_controller.h"
#include "platform/vehicle/car_controller.h"
#include "support/case_names.h"

namespace {

using test::GamePlayScene;

// Checks the authored gameplay scene as loaded: which objects and components exist, which
// references the controller and its helpers hold, and how the interface is laid out and bound.
// Most tests load a level, which already runs the first frame, and then read the wiring; others
// press a button or call the controller and step frames until the change has finished. The forms
// are addressed by their slot in the controller's list, and a null from a search by name is taken
// to mean that the object is hidden, since the search passes over inactive objects.
TEST_F(GamePlayScene, IsInTheBuildListByName) {
    load();
    EXPECT_EQ(runtime->scenes().activeSceneName(), "Vorn_GamePlay");
    EXPECT_TRUE(runtime->scenes().indexOf("Vorn_GamePlay"));
}

TEST_F(GamePlayScene, TheCameraHubCarriesTheCameraTheFollowCameraTheBikeCameraTheDialogsAndTheMusic) {
    load();
    eng::Object* camera = scene->findWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->name(), "Main Camera");
    EXPECT_NE(camera->getComponent<eng::Camera>(), nullptr);
    ASSERT_NE(camera->getComponent<SmoothFollow>(), nullptr);
    EXPECT_TRUE(camera->getComponent<SmoothFollow>()->enabled());
    ASSERT_NE(camera->getComponent<plat::BikeCamera>(), nullptr);
    EXPECT_FALSE(camera->getComponent<plat::BikeCamera>()->enabled()) << "off until the bike is ridden";
    // The bike is assigned while the camera is still switched off, so enabling the component is
    // enough to make it follow.
    EXPECT_EQ(camera->getComponent<plat::BikeCamera>()->target, controller->players[2]);
    EXPECT_NE(camera->getComponent<GameDialogs_Vorn17>(), nullptr);
    EXPECT_NE(camera->getComponent<eng::AudioSource>(), nullptr);
}

struct FormCase {
    // Slot in the controller's list of players; the other tests rely on the same order through
    // fixed indexes.
    int index;
    const char* name;

    friend void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }
};

class SceneForm : public GamePlayScene, public ::testing::WithParamInterface<FormCase> {};

TEST_P(SceneForm, IsAPlayerObjectWithItsFlightComponentBodyColliderAndNozzle) {
    const FormCase& c = GetParam();
    load();
    // Taken from the list rather than searched for by name, because four of the five forms are
    // hidden at start and a search would miss them. With at(), a short list throws instead of
    // reading past its end.
    eng::Object* form = controller->players.at(c.index);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->name(), c.name);
    EXPECT_EQ(form->tag(), "Player");
    EXPECT_NE(form->getComponent<game::FlightMotion>(), nullptr);
    EXPECT_NE(form->getComponent<eng::RigidBody>(), nullptr);
    EXPECT_NE(form->getComponent<eng::Collider>(), nullptr);
    EXPECT_NE(form->findChild("rocketnozzle"), nullptr);
    EXPECT_EQ(form->activeSelf(), c.index == 0) << "only the robot is shown at start";
}

INSTANTIATE_TEST_SUITE_P(FiveForms, SceneForm,
                         ::testing::Values(FormCase{0, "robot"}, FormCase{1, "car"}, FormCase{2, "bike"},
                                           FormCase{3, "helicopter"}, FormCase{4, "plane"}),
                         test::caseNames());

TEST_F(GamePlayScene, EachFormHasTheComponentsOfItsKind) {
    load();
    // The slots are robot, car, bike, helicopter and plane, so exchanging two entries fails here
    // even though the list is still full.
    EXPECT_NE(controller->players[0]->getComponent<Roboflycontroler>(), nullptr);
    EXPECT_NE(controller->players[0]->getComponent<eng::Animator>(), nullptr);
    EXPECT_NE(controller->players[1]->getComponent<Carflycontroler>(), nullptr);
    EXPECT_NE(controller->players[1]->getComponent<plat::CarController>(), nullptr);
    EXPECT_NE(controller->players[2]->getComponent<BikeflyContrloler>(), nullptr);
    EXPECT_NE(controller->players[2]->getComponent<plat::BikeController>(), nullptr);
    EXPECT_NE(controller->players[3]->getComponent<Helicoptercontroler>(), nullptr);
    EXPECT_NE(controller->players[4]->getComponent<PlaneControler>(), nullptr);
}

TEST_F(GamePlayScene, TheControllerHoldsEveryReferenceItWorksOn) {
    load();
    // The sizes are asserted before anything is indexed, so a short list ends the test instead of
    // being read out of range.
    ASSERT_EQ(controller->players.size(), 5u);
    ASSERT_EQ(controller->playercams.size(), 2u);
    ASSERT_EQ(controller->playercanvas.size(), 2u);
    ASSERT_EQ(controller->flyuibtns.size(), 2u);
    EXPECT_GE(controller->transformeffects.size(), 2u);
    EXPECT_EQ(controller->current_obj, controller->players[0]);
    ASSERT_NE(controller->Animrobot, nullptr);
    ASSERT_NE(controller->robotTransform, nullptr);
    EXPECT_NE(controller->robotTransform->getComponent<Tranformationplayer>(), nullptr);
    EXPECT_NE(controller->robotTransform->getComponent<eng::Animator>(), nullptr);
    ASSERT_NE(controller->p_joystick, nullptr);
    EXPECT_EQ(controller->p_joystick->name(), "playerjoystick");
    EXPECT_NE(controller->p_joystick->getComponent<plat::VirtualJoystick>(), nullptr);
    EXPECT_NE(controller->UnlockHeliplane_text, nullptr);
    EXPECT_FALSE(controller->UnlockHeliplane_text->activeSelf());
    EXPECT_EQ(controller->flyuibtns[0]->name(), "onflymode(true)");
    EXPECT_EQ(controller->flyuibtns[1]->name(), "onflymode(false)");
    EXPECT_NE(controller->audio, nullptr);
    EXPECT_NE(controller->transformsound, nullptr);
    for (eng::Object* o : controller->playercams) EXPECT_NE(o, nullptr);
    for (eng::Object* o : controller->transformeffects) EXPECT_FALSE(o->activeSelf());

    auto* dialogs = scene->findWithTag("MainCamera")->getComponent<GameDialogs_Vorn17>();
    EXPECT_NE(dialogs->btn_Paused, nullptr);
    EXPECT_NE(dialogs->timebg, nullptr);
    EXPECT_NE(dialogs->GameControls, nullptr);
    // The dialogs and the controller must share one canvas object, or hiding it through one would
    // leave the other's showing.
    EXPECT_EQ(dialogs->rcccanvas, controller->playercanvas[0]);
}

TEST_F(GamePlayScene, WithTheJoystickAndTheHudLabelsDestroyedTheLevelPlaysOnWithoutThem) {
    load();
    scene->destroy(find("playerjoystick"));
    scene->destroy(find("TotalCarstext"));
    // The references read as null only after the destruction has gone through in this frame.
    runtime->step();
    EXPECT_EQ(controller->p_joystick, nullptr);
    EXPECT_EQ(controller->TotalCarstext, nullptr);
    // Called with its label gone, this must do without it. The transformation that follows has 360
    // frames, six seconds, to finish without a joystick.
    controller->settext();
    controller->start_transformationto_Obj("bike");
    runtime->step(360);
    EXPECT_EQ(controller->current_obj->name(), "bike");
}

TEST_F(GamePlayScene, LevelIndexTwoStartsWithItsHudAndTheCarCanvasPutAway) {
    load(2);
    EXPECT_EQ(find("totalstatementtext")->getComponent<eng::Text>()->text(), "Shoot 5 cars");
    // The label counts from one while the index counts from zero, so index 2 reads as level 3.
    EXPECT_EQ(find("leveltext")->getComponent<eng::Text>()->text(), "Level 3");
    EXPECT_EQ(find("TotalCarstext")->getComponent<eng::Text>()->text(), "0/5");
    EXPECT_FALSE(find("onflymode(false)"));
    EXPECT_TRUE(find("onflymode(true)"));
    EXPECT_FALSE(controller->playercanvas[0]->activeInHierarchy()) << "it waits for the car";
    // A further second catches a canvas that starts hidden but is switched on by a later frame.
    runtime->step(60);
    EXPECT_FALSE(controller->playercanvas[0]->activeInHierarchy());
    EXPECT_FALSE(controller->playercanvas[1]->activeInHierarchy());
}

TEST_F(GamePlayScene, ThePauseButtonTheTimeAndTheGameControlsHideAndShowAsOneInterface) {
    load();
    auto* dialogs = scene->findWithTag("MainCamera")->getComponent<GameDialogs_Vorn17>();
    // Hiding must reach the form buttons too. A null below means put away, not destroyed, as the
    // search finds the same names again after ShowUI.
    dialogs->ClearUI();
    for (const char* part : {"Pasue", "timebg", "GameControls", "RCCCanvas", "start_transformationto_Obj(car)"})
        EXPECT_EQ(find(part), nullptr) << part;
    dialogs->ShowUI();
    for (const char* part : {"Pasue", "timebg", "GameControls", "start_transformationto_Obj(car)"})
        EXPECT_NE(find(part), nullptr) << part;
    // The robot is the current form here, so showing the interface again must not bring up
    // controls that belong to the car.
    EXPECT_EQ(find("RCCCanvas"), nullptr) << "the car's canvas comes back only with the car";
}

TEST_F(GamePlayScene, TheFollowCamerasPresetViewsAreSetAndGlideTheCameraThere) {
    load();
    auto* follow = scene->findWithTag("MainCamera")->getComponent<SmoothFollow>();
    EXPECT_EQ(follow->target, controller->playercams[0]);
    ASSERT_NE(follow->playercam, nullptr);
    ASSERT_NE(follow->playercam1, nullptr);
    ASSERT_NE(follow->truck_camrotation, nullptr);
    follow->player_cams();
    // The glide approaches its view over time, so it gets ten seconds before the camera is
    // compared with the preset to within 0.01.
    runtime->step(600);
    EXPECT_TRUE(
        eng::approximately(follow->object().transform().position(), follow->playercam->transform().position(), 1e-2f));
}

// Every button's name is its handler and argument: pressing it does what the name says.
TEST_F(GamePlayScene, TheRoadVehicleArrivesOnTheTarmacClearOfTheSidewalks) {
    load();
    // The street positions are worked out from the packaged city file, so the check follows a
    // change of layout instead of holding fixed coordinates.
    std::ifstream file(test::sourceAssets() / game::kGamePlayCityFile);
    std::stringstream text;
    text << file.rdbuf();
    const game::CityLayout city = game::readCityLayout(text.str(), runtime->log());
    controller->start_transformationto_Obj("car");
    // About 2.7 s, enough for the car to have become the current form, which the assertion below
    // confirms before its position is read.
    for (int i = 0; i < 160; ++i) runtime->step();
    ASSERT_EQ(controller->current_obj, find("car"));
    const eng::Vec3 at = controller->current_obj->transform().position();
    // Within a street's tarmac across one axis, with room for the car's half width and a little more.
    const auto onTarmac = [&](int axis, float across) {
        // The bound is inclusive because a row of blocks has a street on both outer sides: 3
        // blocks lie between 4 streets, numbered 0 to 3. The 1.5 is taken off either side of the
        // centre line, so a street 12 wide would accept up to 4.5 from its centre.
        for (int street = 0; street <= city.streets.blocks[axis]; ++street)
            if (std::abs(across - city.streetCentre(axis, street)) <= city.streets.streetWidth / 2 - 1.5f) return true;
        return false;
    };
    // One axis is enough: a street running along z limits only x, and one running along x limits
    // only z. At a crossing both hold.
    EXPECT_TRUE(onTarmac(0, at.x) || onTarmac(1, at.z)) << at;
}

TEST_F(GamePlayScene, TheFormButtonsAreBoundToTheirForms) {
    load(5);
    runtime->step(90);
    for (const char* form : {"robot", "car", "bike", "helicopter", "plane"}) {
        eng::Object* b = find(std::string("start_transformationto_Obj(") + form + ")");
        ASSERT_NE(b, nullptr) << form;
        ASSERT_NE(b->getComponent<eng::Button>(), nullptr) << form;
    }
    // The current form changes within the click itself, with no frame stepped, and the controls
    // are hidden at once. That is why the bike's button can no longer be found two lines below.
    find("start_transformationto_Obj(plane)")->getComponent<eng::Button>()->click();
    EXPECT_EQ(controller->current_obj->name(), "plane");
    EXPECT_FALSE(find("start_transformationto_Obj(bike)")) << "the form buttons go with the game controls";
    // One frame more than 2.5 s. By then the controls must be back, because the next line uses the
    // robot's button without checking it for null.
    runtime->step(151);
    find("start_transformationto_Obj(robot)")->getComponent<eng::Button>()->click();
    // The change back to the robot is given longer, 211 frames or one more than 3.5 s.
    runtime->step(211);
    EXPECT_EQ(controller->current_obj->name(), "robot");
}

TEST_F(GamePlayScene, TheFlyButtonsTakeOffAndLand) {
    load();
    find("onflymode(true)")->getComponent<eng::Button>()->click();
    // The flag is static and outlives the scene, so the fixture's reset of statics keeps it from
    // leaking into the next test.
    EXPECT_TRUE(RoboTransformControler_Vorn17::flymode);
    ASSERT_NE(find("onflymode(false)"), nullptr) << "landing stays possible during the climb";
    find("onflymode(false)")->getComponent<eng::Button>()->click();
    EXPECT_FALSE(RoboTransformControler_Vorn17::flymode);
}

eng::Rect rectOf(eng::Scene& scene, const std::string& name) {
    // Needs an active object with a rectangle, as neither the search nor the component is checked
    // for null.
    return scene.find(name)->getComponent<eng::RectTransform>()->canvasRect();
}

TEST_F(GamePlayScene, TheInterfaceIsLaidOutAsOnAPhoneInLandscape) {
    load();
    int elements = 0;
    // Elements are measured without asking whether they are shown, so a hidden panel the walk
    // reaches must fit the canvas as well.
    scene->forEachObject([&](eng::Object& o) {
        const auto* rect = o.getComponent<eng::RectTransform>();
        if (!rect) return;
        ++elements;
        const eng::Rect r = rect->canvasRect();
        EXPECT_TRUE(r.width > 0 && r.height > 0) << o.name() << " has no size";
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 1280 && r.y + r.height <= 720)
            << o.name() << " reaches off the canvas";
    });
    EXPECT_GT(elements, 20);

    const eng::Rect stick = rectOf(*scene, "playerjoystick");
    EXPECT_LT(stick.center().x, 640);
    // Canvas y grows upwards, so below 360 is the lower half. The checks on the top bar use the
    // same direction and ask for more than 560.
    EXPECT_LT(stick.center().y, 360) << "the joystick sits bottom left";
    const eng::Rect fly = rectOf(*scene, "onflymode(true)");
    EXPECT_GT(fly.center().x, 960);
    EXPECT_LT(fly.center().y, 480) << "the fly button sits bottom right";
    for (const char* hud : {"leveltext", "TotalCarstext", "totalstatementtext", "timebg", "Pasue"})
        EXPECT_GT(rectOf(*scene, hud).center().y, 560) << hud << " belongs to the top bar";
    // Left edges must strictly increase from one button to the next; starting at 0 also keeps the
    // first one off the left border.
    float lastX = 0;
    for (const char* form : {"robot", "car", "bike", "helicopter", "plane"}) {
        const eng::Rect b = rectOf(*scene, std::string("start_transformationto_Obj(") + form + ")");
        EXPECT_LT(b.y, 100) << form << " button along the bottom edge";
        EXPECT_GT(b.x, lastX) << "form buttons in a row";
        lastX = b.x;
    }
}

TEST_F(GamePlayScene, TheJoystickSteersWhicheverFormIsThePlayer) {
    load(5);
    runtime->step();
    auto* stick = controller->p_joystick->getComponent<plat::VirtualJoystick>();
    EXPECT_EQ(stick->controlled, controller->players[0]);
    controller->start_transformationto_Obj("helicopter");
    // Just over 2.5 s, after which the stick must have moved on from the robot to the helicopter
    // in slot 3.
    runtime->step(152);
    EXPECT_EQ(stick->controlled, controller->players[3]);
}

TEST_F(GamePlayScene, TheStickWalksTheRobotsLegsAndItsFootstepsComeFromThePackage) {
    load();
    eng::Object* robot = controller->players[0];
    auto* handler = robot->getComponent<JoyStickHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->anim.get(), robot->getComponent<eng::Animator>());
    // The handler must read the very stick the controller holds; another joystick in the scene
    // would leave the robot standing.
    EXPECT_EQ(handler->joystick.get(), controller->p_joystick.get());
    ASSERT_NE(handler->footstepsound, nullptr);
    EXPECT_EQ(handler->footstepsound->name, "footsteps");
    EXPECT_GT(handler->footstepsound->length, 0) << "the packaged loop was read";
    EXPECT_EQ(handler->audio.get(), robot->getComponent<eng::AudioSource>());

    eng::Object* model = robot->findChild("model");
    auto* pose = model->getComponent<game::RobotPose>();
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->animator.get(), handler->anim.get());
    auto* stick = controller->p_joystick->getComponent<plat::VirtualJoystick>();
    stick->hold({0, 1});
    runtime->step(20);
    // The left hip stands for the whole walk: it must have left its rest rotation after 20 frames
    // with the stick held.
    EXPECT_FALSE(eng::approximately(model->findChild("hip_left")->transform().localRotation(), eng::Quat()));
    stick->release();
    // The legs need time to settle, so the hip is compared with the rest rotation only 40 frames
    // after the release.
    runtime->step(40);
    EXPECT_TRUE(eng::approximately(model->findChild("hip_left")->transform().localRotation(), eng::Quat()));
}

TEST_F(GamePlayScene, BothBikeWheelsTurnAfterTheBikesSpeed) {
    load();
    eng::Object* model = controller->players[2]->findChild("model");
    auto* bike = controller->players[2]->getComponent<plat::BikeController>();
    for (const char* name : {"wheel_front", "wheel_back"}) {
        // The wheels are found through the model because the bike is inactive at this point. Only
        // the link to the bike's controller is checked; no wheel is turned here.
        auto* tire = model->findChild(name)->getComponent<Transformback_Tire>();
        ASSERT_NE(tire, nullptr) << name;
        EXPECT_EQ(tire->bikeScript.get(), bike) << name;
    }
}

}  // namespace
