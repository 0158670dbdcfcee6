// The weapon selector and its launchers in the smallest gameplay world: what a short launcher list
// does, and how many times a shot tells the controller.
#include "game/player/weapon_controller.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/rigid_body.h"
#include "game/player/shot_reporting_launcher.h"
#include "player_world.h"
#include "support/case_names.h"

namespace {

class WeaponWorld : public test::PlayerWorld {
protected:
    // Builds a weapon world with the given number of launchers, each firing copies of one shared
    // template. The selector is added before its list is filled, and the closing step gives
    // everything a frame before a test acts. Muzzle flashes start inactive.
    void arm(int launchers, bool muzzleEffect = true, int projectilesPerShot = 1) {
        load();
        eng::Scene& s = *runtime.activeScene();
        round = s.createTemplate("round");
        // Without gravity a fired round is not pulled down while the test runs.
        round->addComponent<eng::RigidBody>()->setUseGravity(false);
        selector = controller->object().addComponent<WeaponController>();
        for (int i = 0; i < launchers; ++i) {
            eng::Object* weapon = s.createObject("weapon" + std::to_string(i));
            auto* launcher = weapon->addComponent<game::ShotReportingLauncher>();
            launcher->fireRate = 5;
            launcher->magazineSize = 0;
            launcher->projectile = round;
            launcher->projectilesPerShot = projectilesPerShot;
            if (muzzleEffect) {
                launcher->muzzleEffect = s.createObject("flash", weapon);
                launcher->muzzleEffect->setActive(false);
            }
            selector->WeaponLists.push_back(weapon);
        }
        // Only a "fireplay" set to 1 counts as a report; any other value of the parameter is
        // ignored.
        firings = media->animator.connect([this](const eng::AnimatorEvent& e) {
            if (e.parameter == "fireplay" && e.value == 1) ++fireplays;
        });
        step();
    }
    // Counts the fired copies by name. The template bears the same name but is not found, so the
    // count starts at 0.
    std::size_t rounds() const { return runtime.activeScene()->findAll("round").size(); }

    eng::Object* round = nullptr;
    WeaponController* selector = nullptr;
    int fireplays = 0;
    eng::Connection firings;
};

// With two launchers the numbers 0 and 1 have a weapon, while 2 can still be selected. Four
// changes in all lead 0, 1, 2, 3 and back to 0. The trigger is never released, so the first
// launcher fires as soon as it is selected again.
TEST_F(WeaponWorld, AWeaponNumberWithoutALauncherFiresNothing) {
    arm(2);
    selector->changeweaponsystem();
    selector->changeweaponsystem();
    ASSERT_EQ(selector->CurrentWeapon, 2);
    selector->onfireweapon(true);
    // Half a second, long enough for a launcher at five shots a second to have fired more than
    // once.
    step(30);
    EXPECT_EQ(rounds(), 0u);
    selector->changeweaponsystem();
    selector->changeweaponsystem();  // round to the first again
    step(1);
    EXPECT_EQ(rounds(), 1u) << "the first launcher fires at once";
}

// The expected reports are one for the flash, if there is one, plus one for each projectile: a
// flash and three rounds make 1 + 3 = 4.
struct ReportCase {
    const char* name;
    bool muzzleEffect;
    int projectilesPerShot;
    int reportsPerShot;

    friend void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }
};

class ShotReports : public WeaponWorld, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ShotReports, EachShotTellsTheControllerForItsFlashAndEachRound) {
    const ReportCase& c = GetParam();
    arm(1, c.muzzleEffect, c.projectilesPerShot);
    selector->onfireweapon(true);
    // Shots fall at 0, 0.2, 0.4, 0.6 and 0.8 s, which makes five. With a flash and three rounds
    // that gives 15 rounds and 20 reports.
    step(60);  // five shots a second, the first at once
    selector->onfireweapon(false);
    EXPECT_EQ(static_cast<int>(rounds()), 5 * c.projectilesPerShot);
    EXPECT_EQ(fireplays, 5 * c.reportsPerShot) << "the robot's firing animation, once per report";
}

INSTANTIATE_TEST_SUITE_P(Launchers, ShotReports,
                         ::testing::Values(ReportCase{"flash and one round", true, 1, 2},
                                           ReportCase{"one round, no flash", false, 1, 1},
                                           ReportCase{"flash and three rounds", true, 3, 4}),
                         test::caseNames());

}  // namespace
