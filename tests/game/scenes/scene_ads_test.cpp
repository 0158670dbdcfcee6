/*
 * Checks which ads the menus, the pause panel and the outcome dialogs ask for, and that those ads
 * never cover a button or leave the game's clock in the wrong state. Tests open a scene or
 * activate a panel, read the ad service's record of calls, close the full-screen ad where one is
 * due, and compare the banner's rectangle with the shown buttons. Placements vary by screen, so
 * the menu and outcome checks are parameterized.
 */
#include "game/scenes/scene_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/level/game_dialogs_vorn17.h"
#include "game/level/time_controller.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/mission_levels_scene.h"
#include "game/scenes/mission_selection_scene.h"
#include "gameplay_scene_fixture.h"
#include "platform/ads_mediation/house_ads.h"
#include "platform/analytics_service/analytics_service.h"
#include "support/ad_and_request_counts.h"
#include "support/case_names.h"

namespace {

using plat::AdCall;
using plat::AdCallRecord;

class SceneAds : public test::GamePlayScene {
protected:
    plat::AdsMediation& ads() { return runtime->services().get<plat::AdsMediation>(); }
    // Copies the calls recorded from index `from` on. Take calls().size() before the action under
    // test and pass it here; it must not exceed the present size.
    std::vector<AdCallRecord> callsSince(std::size_t from) {
        return {ads().calls().begin() + static_cast<std::ptrdiff_t>(from), ads().calls().end()};
    }
    // Closes the full-screen ad on screen once its close button is there; false when there is none.
    bool closeFullScreenAd() {
        // The close button appears only after the delay, and the extra 0.1 makes sure the wait has
        // passed it. The wait is spent even where no ad is due, so an absent button really means
        // there is no ad.
        run(plat::AdsMediation::kInterstitialCloseDelay + 0.1f);
        eng::Object* close = find(plat::HouseAds::kCloseButtonName);
        if (!close) return false;
        close->getComponent<eng::Button>()->onClick.invoke();
        runtime->step();
        return true;
    }
    // The shown buttons the banner strip lies over: of the game's own canvases, or of `within` alone
    // when a panel's shade covers the rest.
    std::vector<std::string> buttonsUnderTheBanner(eng::Object* within = nullptr) {
        std::vector<std::string> covered;
        // No strip gives an empty list, the same answer as a clear screen, so a test has to
        // establish separately that a banner was shown or requested.
        eng::Object* strip = find("HouseAdBanner");
        if (!strip) return covered;
        const eng::Rect banner = strip->findChild("Strip")->getComponent<eng::RectTransform>()->canvasRect();
        // With `within` given, the list holds that panel alone. Without it, the list starts with a
        // null, which the loop below skips, followed by each scene root except the banner's own,
        // whose buttons must not count as covered.
        std::vector<eng::Object*> roots{within};
        if (!within)
            for (const auto& root : scene->roots())
                if (root.get() != strip) roots.push_back(root.get());
        for (eng::Object* root : roots) {
            if (!root || !root->activeInHierarchy()) continue;
            for (eng::Button* button : root->getComponentsInChildren<eng::Button>(false)) {
                const eng::Rect at = button->object().getComponent<eng::RectTransform>()->canvasRect();
                // Strict comparisons on both axes: a button whose lower edge lies exactly on the
                // banner's upper edge is not covered.
                if (at.x < banner.max().x && banner.x < at.max().x && at.y < banner.max().y && banner.y < at.max().y)
                    covered.push_back(button->object().name());
            }
        }
        return covered;
    }
};

// A menu scene, the placement its banner must be requested for, and whether a full-screen ad is
// expected on opening.
struct MenuCase {
    std::string name;
    const char* scene;
    int banner;
    bool interstitial;
};

class MenuSceneAds : public SceneAds, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuSceneAds, ShowsItsBannerClearOfEveryControlAndAnyInterstitialClosesWithTheGameRunning) {
    const MenuCase& c = GetParam();
    open(c.scene);
    EXPECT_EQ(test::bannerRequests(ads(), c.banner), 1);
    // The helper returns whether it found an ad to close, so this one comparison fails both on a
    // missing interstitial and on an unexpected one.
    EXPECT_EQ(closeFullScreenAd(), c.interstitial);
    run(1);  // the buttons slide into place
    // Needed before the overlap check, which would pass with no banner at all.
    ASSERT_NE(find("HouseAdBanner"), nullptr) << "the banner is on screen";
    EXPECT_EQ(buttonsUnderTheBanner(), std::vector<std::string>{});
    // A full-screen ad must not leave the game paused once it is closed.
    EXPECT_EQ(runtime->clock().timeScale(), 1);
    for (const std::string& complaint : complaints())
        EXPECT_FALSE(complaint.starts_with("Ads mediation")) << "every placement the screen asks for is configured";
}

// Both level selection screens share one placement and are the only menus here that expect an
// interstitial.
INSTANTIATE_TEST_SUITE_P(
    Menus, MenuSceneAds,
    ::testing::Values(MenuCase{"MainMenu", game::kMainMenuScene, game::placements::kMainMenu, false},
                      MenuCase{"MissionSelection", game::kMissionSelectionScene, game::placements::kMissionSelection,
                               false},
                      MenuCase{"MissionOne", game::kMissionOneScene, game::placements::kLevelSelection, true},
                      MenuCase{"MissionTwo", game::kMissionTwoScene, game::placements::kLevelSelection, true}),
    test::caseNames());

TEST_F(SceneAds, TheLoadingPanelCarriesTheLoadingBanner) {
    open(game::kMissionSelectionScene);
    // Activating the panel is itself what requests the banner; the count is read with no step in
    // between.
    find("MissionSelection")->findChild("loading")->setActive(true);
    EXPECT_EQ(test::bannerRequests(ads(), game::placements::kLoading), 1);
    EXPECT_EQ(buttonsUnderTheBanner(), std::vector<std::string>{});
}

TEST_F(SceneAds, TheExitQuestionCarriesANativeAdThatCanBeClosedAfterItsSeconds) {
    open(game::kMainMenuScene);
    eng::Object* exitDialog = find("MainMenu")->findChild("dialogexit");
    exitDialog->setActive(true);
    eng::Object* native = exitDialog->findChild("NativeAdPanel");
    ASSERT_NE(native->findChild("HouseAdNative"), nullptr);
    eng::Object* cross = native->findChild("Cross");
    // The cross must be hidden when the ad first appears and shown by the time 5.1 seconds have
    // run.
    EXPECT_FALSE(cross->activeSelf());
    runtime->services().emplace<plat::AnalyticsService>(data.path() / "analytics.jsonl", runtime->log());
    run(5.1f);
    ASSERT_TRUE(cross->activeSelf());
    cross->getComponent<eng::Button>()->onClick.invoke();
    EXPECT_FALSE(native->activeSelf());
    // Closing must also tell the ad service, with the dialog's own placement, and nothing may be
    // recorded after that call.
    EXPECT_EQ(ads().calls().back(), (AdCallRecord{AdCall::HideNativeAd, game::placements::kExitDialogNative}));
    EXPECT_TRUE(exitDialog->findChild("card")->activeInHierarchy()) << "the question stays";
}

TEST_F(SceneAds, ThePausePanelsAdsCloseAndResumingLeavesNoBannerOverTheLevel) {
    load();
    run(1);
    // Marks the end of the calls made while the level was loading and starting, so only those made
    // by pausing are compared.
    const std::size_t before = ads().calls().size();
    scene->findWithTag("MainCamera")->getComponent<TimeController>()->Pasue();
    // The list is compared whole and in order: the level's banner is hidden before the pause
    // banner is shown, and the interstitial comes last.
    EXPECT_EQ(callsSince(before), (std::vector<AdCallRecord>{{AdCall::HideBanner},
                                                             {AdCall::ShowBanner, game::placements::kPause},
                                                             {AdCall::ShowInterstitial, game::placements::kPause}}));
    ASSERT_TRUE(closeFullScreenAd());
    // Closing the interstitial must not restart the clock, because the pause panel is still open;
    // only resuming brings the scale back to 1.
    EXPECT_EQ(runtime->clock().timeScale(), 0) << "the pause panel holds the game";
    // Only the pause panel's buttons are considered, as its shade covers those behind it.
    EXPECT_EQ(buttonsUnderTheBanner(find("paused")), std::vector<std::string>{});
    scene->findWithTag("MainCamera")->getComponent<GameDialogs_Vorn17>()->Btn_Resume();
    runtime->step();
    EXPECT_EQ(find("HouseAdBanner"), nullptr);
    EXPECT_EQ(runtime->clock().timeScale(), 1);
}

// Picks a dialog by pointer to member, so one test body can serve each of the GameDialogs_Vorn17
// fields listed below.
struct OutcomeCase {
    std::string name;
    eng::Ref<eng::Object> GameDialogs_Vorn17::*dialog;
    int placement;
};

class OutcomeAds : public SceneAds, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeAds, AnOutcomeDialogShowsItsBannerAndInterstitialClearOfItsButtons) {
    load();
    run(1);
    // The ->* operator binds more loosely than -> and the dot, so the component and the case's
    // member pointer are both worked out first and then combined; the Ref it yields converts to a
    // plain pointer.
    eng::Object* dialog = scene->findWithTag("MainCamera")->getComponent<GameDialogs_Vorn17>()->*GetParam().dialog;
    // Activating the dialog is enough to request its ads, so the test need not play the level to
    // that outcome.
    dialog->setActive(true);
    EXPECT_EQ(test::bannerRequests(ads(), GetParam().placement), 1);
    ASSERT_TRUE(closeFullScreenAd());
    EXPECT_EQ(buttonsUnderTheBanner(dialog), std::vector<std::string>{});
    for (const std::string& complaint : complaints()) EXPECT_FALSE(complaint.starts_with("Ads mediation"));
}

// The three losing outcomes share one placement. GoogleTest builds a fresh fixture for each case,
// so the expected single banner request is counted anew every time.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, OutcomeAds,
    ::testing::Values(OutcomeCase{"Success", &GameDialogs_Vorn17::success, game::placements::kLevelComplete},
                      OutcomeCase{"Failed", &GameDialogs_Vorn17::failed, game::placements::kLevelLost},
                      OutcomeCase{"TimesUp", &GameDialogs_Vorn17::timesup, game::placements::kLevelLost},
                      OutcomeCase{"GameOver", &GameDialogs_Vorn17::gameover, game::placements::kLevelLost}),
    test::caseNames());

}  // namespace
