// Firing in the authored gameplay scene: rockets from the nozzle, the weapon selector and its button,
// the robot's firing animation, and the hit counter's refresh that wins the level.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/math/vec3.h"
#include "engine/media/animator.h"
#include "engine/media/camera.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/game_dialogs_vorn17.h"
#include "game/player/rocketbombing.h"
#include "game/player/weapon_controller.h"
#include "game/scenes/aim_marker.h"
#include "game/scenes/rocket.h"
#include "gameplay_scene_fixture.h"
#include "platform/weapons/launcher.h"
#include "support/case_names.h"

namespace {

// Drives the gameplay scene through its two ways of firing, the rocket and the held weapon, and
// checks what they leave behind: spawned objects counted by name, animator triggers, sprites and
// the hit counter's label. A level is loaded on a fresh runtime, then a test acts on the
// controller or its weapon selector and steps time by hand in frames of 1/60 s. A shot schedules a
// label refresh six seconds later, so several tests change the static hit count or blank the label
// first and then look on either side of that moment.
class Firing : public test::GamePlayScene {
protected:
    // Hides the base load so that the selector is fetched once the scene exists. The assertion
    // ends only this function, so a calling test carries on after a failure here.
    void load(int level = 2) {
        GamePlayScene::load(level);
        selector = controller->object().getComponent<WeaponController>();
        ASSERT_NE(selector, nullptr);
    }
    // Rounds to the nearest frame, since cutting would lose one whenever the float product fell
    // just under a whole number: 0.95 s gives 57 frames, 6.1 s gives 366.
    void seconds(float s) { runtime->step(static_cast<int>(std::lround(s * 60))); }
    /// Makes the form named `name` the player, as a finished transformation leaves it.
    void becomeCurrent(const std::string& name) {
        // Activation comes before the lookup below because the scene's find passes over inactive
        // objects. No transformation runs, so none of its waiting time is spent.
        for (const auto& form : controller->players) form->setActive(form->name() == name);
        controller->current_obj = scene->find(name);
        ASSERT_NE(controller->current_obj, nullptr) << name;
        runtime->step();
    }
    // Looked up afresh from the current form, so it follows a change of form and is null once the
    // nozzle is destroyed.
    eng::Object* nozzle() const { return controller->current_obj->findChild("rocketnozzle"); }
    eng::Animator* robotAnimator() const { return controller->players[0]->getComponent<eng::Animator>(); }
    std::size_t count(const std::string& name) const { return scene->findAll(name).size(); }

    WeaponController* selector = nullptr;
};

TEST_F(Firing, ARocketLeavesTheMuzzleAlongItsDirectionAtItsSpeedAndIsGoneAfterItsLifetime) {
    load();
    controller->current_obj->transform().setEulerAngles({0, 90, 0});  // facing +X, along open ground
    runtime->step();
    const eng::Vec3 from = nozzle()->transform().position();
    const eng::Vec3 along = nozzle()->transform().forward();
    controller->onfire();
    // No frame runs between the shot and these checks, so place, rotation and full velocity must
    // come from the call itself.
    eng::Object* rocket = scene->find("rocket");
    ASSERT_NE(rocket, nullptr);
    EXPECT_LT(eng::distance(rocket->transform().position(), from), 1e-3f);
    EXPECT_LT(eng::angleBetween(rocket->transform().rotation(), nozzle()->transform().rotation()), 0.01f);
    EXPECT_LT(eng::distance(rocket->getComponent<eng::RigidBody>()->velocity(), along * game::kRocketSpeed), 1e-3f);

    seconds(0.5f);
    const eng::Vec3 flown = rocket->transform().position() - from;
    EXPECT_NEAR(eng::length(flown), game::kRocketSpeed * 0.5f, game::kRocketSpeed * 0.05f) << "no drag, no gravity";
    // The dot product is the length times the cosine, so 0.999 allows about 2.6 degrees off the
    // muzzle's direction.
    EXPECT_GT(eng::dot(flown, along), 0.999f * eng::length(flown)) << "straight ahead";

    // With the half second above this stops 0.1 s short of the lifetime, and the 0.2 s that follow
    // end 0.1 s past it.
    seconds(game::kRocketLifetime - 0.6f);
    EXPECT_EQ(count("rocket"), 1u);
    seconds(0.2f);
    EXPECT_EQ(count("rocket"), 0u);
}

TEST_F(Firing, EachFormsNozzleCarriesARocketLauncherAimedFromItself) {
    load(5);
    // Only the robot is active at this point; the other launchers can still be reached because the
    // search goes through the form, not the scene.
    for (const auto& form : controller->players) {
        SCOPED_TRACE(form->name());
        eng::Object* muzzle = form->findChild("rocketnozzle");
        auto* launcher = muzzle->getComponent<Rocketbombing>();
        ASSERT_NE(launcher, nullptr);
        EXPECT_EQ(launcher->muzzlePoint.get(), muzzle);
        EXPECT_NE(launcher->bullet.get(), nullptr);
        EXPECT_FALSE(launcher->bullet->useGravity());
        EXPECT_EQ(launcher->speed, game::kRocketSpeed);
    }
}

TEST_F(Firing, TheLevelIsWonAtTheRefreshSixSecondsAfterAShotNotAtTheHit) {
    load(2);  // five cars to shoot
    controller->onfire();
    seconds(1);
    RoboTransformControler_Vorn17::carshitcount = 5;  // the fifth car goes down
    auto* dialogs = scene->findWithTag("MainCamera")->getComponent<GameDialogs_Vorn17>();
    // Now 5.5 s after the shot: the target is met but the refresh is not yet due. The further 0.6
    // s reach 6.1 s.
    seconds(4.5f);
    EXPECT_EQ(controller->TotalCarstext->text(), "0/5");
    EXPECT_FALSE(dialogs->success->activeSelf());
    seconds(0.6f);
    EXPECT_EQ(controller->TotalCarstext->text(), "5/5");
    EXPECT_TRUE(dialogs->success->activeSelf());
}

TEST_F(Firing, ARefreshBelowTheTargetOnlyShowsTheCount) {
    load(2);
    // Fire is held for a single frame, enough for the weapon selected at the start to shoot once
    // and schedule its refresh.
    selector->onfireweapon(true);
    runtime->step();
    selector->onfireweapon(false);
    RoboTransformControler_Vorn17::carshitcount = 4;
    seconds(6.1f);
    EXPECT_EQ(controller->TotalCarstext->text(), "4/5");
    auto* dialogs = scene->findWithTag("MainCamera")->getComponent<GameDialogs_Vorn17>();
    EXPECT_FALSE(dialogs->success->activeSelf());
}

TEST_F(Firing, TheWeaponButtonWrapsAfterTheFourthWeaponAndShowsEachPicture) {
    load();
    auto* picture = selector->weaponsbuttons->getComponent<eng::Image>();
    ASSERT_EQ(selector->images.size(), 4u);
    EXPECT_EQ(picture->sprite, selector->images[0]);
    for (int press = 1; press <= 4; ++press) {
        selector->changeweaponsystem();
        // Presses 1, 2, 3 and 4 expect weapons 1, 2, 3 and 0.
        const int expected = press % 4;
        EXPECT_EQ(selector->CurrentWeapon, expected);
        EXPECT_EQ(picture->sprite, selector->images[static_cast<std::size_t>(expected)]);
        for (int w = 0; w < 4; ++w)
            EXPECT_EQ(selector->roboweaponlist[static_cast<std::size_t>(w)]->activeSelf(), w == expected)
                << "press " << press << ", model " << w;
    }
}

TEST_F(Firing, AsAVehicleTheWeaponButtonChangesOnlyThePicture) {
    load(5);
    // The form has to change before the press, because the current form decides whether the
    // robot's weapon models follow the selection.
    becomeCurrent("car");
    selector->changeweaponsystem();
    EXPECT_EQ(selector->CurrentWeapon, 1);
    EXPECT_EQ(selector->weaponsbuttons->getComponent<eng::Image>()->sprite, selector->images[1]);
    EXPECT_TRUE(selector->roboweaponlist[0]->activeSelf()) << "the robot still holds the weapon it had";
    EXPECT_FALSE(selector->roboweaponlist[1]->activeSelf());
}

TEST_F(Firing, TheSceneBindsTheFireButtonsByTheirHandlersNames) {
    load();
    find("onfire")->getComponent<eng::Button>()->click();
    EXPECT_EQ(count("rocket"), 1u);
    auto* hold = find("onfireweapon")->getComponent<eng::Button>();
    hold->pointerDown();
    EXPECT_TRUE(selector->checkfire);
    hold->pointerUp();
    EXPECT_FALSE(selector->checkfire);
    find("changeweaponsystem")->getComponent<eng::Button>()->click();
    EXPECT_EQ(selector->CurrentWeapon, 1);
}

// Which forms play the robot's firing animation, through either way of firing.
struct AnimationCase {
    const char* name;
    const char* form;
    bool weaponSelector;
    bool animates;

    friend void PrintTo(const AnimationCase& c, std::ostream* out) { *out << c.name; }
};

class FireAnimation : public Firing, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(FireAnimation, OnlyTheRobotFiresTheFireplayTrigger) {
    const AnimationCase& c = GetParam();
    load(5);
    if (std::string(c.form) != "robot") becomeCurrent(c.form);
    // Cleared first, so a trigger found set afterwards comes from this shot. It is read before
    // another frame runs, while the animator has had no chance to act on it.
    robotAnimator()->resetTrigger("fireplay");
    if (c.weaponSelector)
        controller->onfirewithweaponsystem();
    else
        controller->onfire();
    EXPECT_EQ(robotAnimator()->isTriggerSet("fireplay"), c.animates);
    // A form without an animator has nothing to check; one with its own must not receive the
    // robot's trigger either.
    if (auto* own = controller->current_obj->getComponent<eng::Animator>(); own && !c.animates) {
        EXPECT_FALSE(own->isTriggerSet("fireplay"));
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, FireAnimation,
                         ::testing::Values(AnimationCase{"robot with a rocket", "robot", false, true},
                                           AnimationCase{"robot with a weapon", "robot", true, true},
                                           AnimationCase{"bike with a rocket", "bike", false, false},
                                           AnimationCase{"bike with a weapon", "bike", true, false},
                                           AnimationCase{"plane with a rocket", "plane", false, false},
                                           AnimationCase{"plane with a weapon", "plane", true, false},
                                           AnimationCase{"car with a rocket", "car", false, false}),
                         test::caseNames());

// Held fire asks the selected launcher every frame; its own rate decides how many rounds leave.
struct HeldFireCase {
    const char* name;
    // Must be 0 to 3: the tests press the button until this index is selected, and as the
    // selection wraps after the fourth weapon, another value would loop forever.
    int weapon;
    const char* round;
    // Rounds expected from 0.95 s of held fire. Stopping short of the full second leaves out a
    // shot due at exactly 1 s, which would turn ten into eleven.
    int roundsInASecond;

    friend void PrintTo(const HeldFireCase& c, std::ostream* out) { *out << c.name; }
};

class HeldFire : public Firing, public ::testing::WithParamInterface<HeldFireCase> {};

TEST_P(HeldFire, FiresAsFastAsTheLauncherAllowsFromTheNozzle) {
    const HeldFireCase& c = GetParam();
    load();
    while (selector->CurrentWeapon != c.weapon) selector->changeweaponsystem();
    eng::Object* weapon = selector->WeaponLists[static_cast<std::size_t>(c.weapon)];
    selector->onfireweapon(true);
    seconds(0.95f);
    selector->onfireweapon(false);
    EXPECT_EQ(static_cast<int>(count(c.round)), c.roundsInASecond);
    EXPECT_LT(eng::distance(weapon->transform().position(), nozzle()->transform().position()), 1e-3f)
        << "the launcher is brought to the muzzle";
    // An equal count also needs the earlier rounds to be still in the scene about 1.45 s after the
    // first one.
    seconds(0.5f);
    EXPECT_EQ(static_cast<int>(count(c.round)), c.roundsInASecond) << "nothing leaves once fire is let go";
}

TEST_P(HeldFire, EveryRoundAndMuzzleFlashSchedulesItsOwnRefresh) {
    const HeldFireCase& c = GetParam();
    load();
    while (selector->CurrentWeapon != c.weapon) selector->changeweaponsystem();
    selector->onfireweapon(true);
    seconds(0.95f);
    selector->onfireweapon(false);
    // Each shot asks for a refresh twice (flash and round), 6 s on; in between, change the label so
    // each refresh shows.
    controller->TotalCarstext->setText("");
    // The label was blanked at 0.95 s and this ends at 6.05 s, so a first shot fired within the
    // opening frames has had its refresh by then.
    seconds(5.1f);
    EXPECT_EQ(controller->TotalCarstext->text(), "0/5") << "the first shot's refresh";
    controller->TotalCarstext->setText("");
    // Covers 6.05 s to 6.9 s, where later shots fall due: one fired at 0.5 s refreshes at 6.5 s. A
    // launcher with a single round would leave the label blank.
    seconds(0.85f);
    EXPECT_EQ(controller->TotalCarstext->text(), c.roundsInASecond > 1 ? "0/5" : "") << "the last shot's refresh";
}

INSTANTIATE_TEST_SUITE_P(Weapons, HeldFire,
                         ::testing::Values(HeldFireCase{"machine gun", 0, "machinegun_round", 10},
                                           HeldFireCase{"cannon", 1, "cannon_round", 2},
                                           HeldFireCase{"laser", 2, "laser_round", 6},
                                           HeldFireCase{"flak", 3, "flak_round", 3}),
                         test::caseNames());

TEST_F(Firing, AFormWithoutANozzleCannotFireEitherWay) {
    load();
    scene->destroy(nozzle());
    // The destruction takes effect over this frame, so the shots below find no nozzle.
    runtime->step();
    robotAnimator()->resetTrigger("fireplay");
    controller->onfire();
    // Fire is not let go again in this test, so the silence checked below covers a continuing
    // hold.
    selector->onfireweapon(true);
    seconds(0.5f);
    EXPECT_EQ(count("rocket"), 0u);
    EXPECT_EQ(count("machinegun_round"), 0u);
    EXPECT_FALSE(robotAnimator()->isTriggerSet("fireplay"));
    controller->TotalCarstext->setText("");
    seconds(6);
    EXPECT_EQ(controller->TotalCarstext->text(), "") << "no shot, no refresh";
}

TEST_F(Firing, ThePointStraightAheadOfTheCameraIsTheCanvasCentre) {
    load();
    const eng::Camera* camera = eng::Camera::main(*scene);
    ASSERT_NE(camera, nullptr);
    const eng::Transform& view = camera->transform();
    // On a canvas of 1280 by 720 the centre is 640, 360, whatever the distance straight ahead.
    const auto centre = game::canvasPointOf(*camera, view.position() + view.forward() * 50);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 640, 0.5f);
    EXPECT_NEAR(centre->y, 360, 0.5f);
    const auto right = game::canvasPointOf(*camera, view.position() + view.forward() * 50 + view.right() * 5);
    ASSERT_TRUE(right);
    EXPECT_GT(right->x, 640);
    EXPECT_FALSE(game::canvasPointOf(*camera, view.position() - view.forward() * 50)) << "behind the camera";
}

TEST_F(Firing, TheCrosshairMarksTheAimPointAndHidesWithTheGameControls) {
    load();
    seconds(0.1f);
    auto* marker = find("AimCanvas")->getComponent<game::AimMarker>();
    ASSERT_NE(marker, nullptr);
    const auto point = marker->aimPoint();
    ASSERT_TRUE(point);
    auto* reticle = find("crosshair")->getComponent<eng::Image>();
    const auto expected = game::canvasPointOf(*eng::Camera::main(*scene), *point);
    ASSERT_TRUE(expected);
    EXPECT_TRUE(reticle->enabled());
    EXPECT_LT(eng::length(eng::Vec3{reticle->transform().localPosition().x - expected->x,
                                    reticle->transform().localPosition().y - expected->y, 0}),
              1.0f);
    controller->onfire();
    // One frame leaves the rocket just ahead of the muzzle, where an aim that counted it as a
    // target would jump to it.
    runtime->step();
    ASSERT_EQ(count("rocket"), 1u);
    const auto past = marker->aimPoint();
    ASSERT_TRUE(past);
    EXPECT_LT(eng::distance(*past, *point), 0.01f) << "the rocket on its way does not catch the crosshair";
    find("GameControls")->setActive(false);
    runtime->step();
    EXPECT_FALSE(reticle->enabled());
}

}  // namespace
