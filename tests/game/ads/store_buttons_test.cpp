/*
 * Checks that each store button opens one link on a click, and that the test panel turns its start
 * and its buttons into the right ad calls. Both parts build their objects by hand in the fixture's
 * scene, run a frame so the components can start, and then act on them and read the recorded
 * calls. The panel's reload is followed further, through its delay to the scene change.
 */
#include "game/ads/store_buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/device/device.h"
#include "engine/device/links.h"
#include "engine/ui/button.h"
#include "game/ads/test_ads_script.h"
#include "placement_ads_fixture.h"
#include "support/case_names.h"

namespace {

using plat::AdCall;
using plat::AdCallRecord;

// `make` adds the component under test and hands back the button to click; `linkRead` is the call
// the service is expected to record when the link is fetched for opening.
struct StoreCase {
    std::string name;
    eng::Button* (*make)(eng::Object&);
    AdCall linkRead;
};

template <class T>
eng::Button* storeButton(eng::Object& object) {
    object.addComponent<T>();
    return object.getComponent<eng::Button>();
}

class StoreButtonTest : public test::PlacementAdsTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreButtonTest, ClickingOpensTheFacadesStoreLink) {
    std::vector<std::string> opened;
    // The callback writes to `opened`, which is declared first and so outlives this connection.
    eng::Connection links =
        runtime.device().links().opened().connect([&](const std::string& url) { opened.push_back(url); });
    eng::Object* object = scene.createObject("StoreButton");
    // The button has to be there before `make` runs, since `storeButton` looks it up on the same
    // object.
    object->addComponent<eng::Button>();
    eng::Button* button = GetParam().make(*object);
    runtime.step();
    button->onClick.invoke();
    // One call and one opened link are required; the address itself is not compared.
    EXPECT_EQ(calls, (std::vector<AdCallRecord>{{GetParam().linkRead}}));
    EXPECT_EQ(opened.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, StoreButtonTest,
                         ::testing::Values(StoreCase{"RateUS", &storeButton<RateUS>, AdCall::RateUsLink},
                                           StoreCase{"MoreGames", &storeButton<MoreGames>, AdCall::MoreAppsLink}),
                         test::caseNames());

class TestAdsPanelTest : public test::PlacementAdsTest {
protected:
    // The fields are set after the component is added but before the first frame, which is when
    // the panel reads them. The loading object starts hidden so that a test can see Reload show
    // it.
    TestAdsScript* panel() {
        loading = scene.createObject("LoadingAd");
        loading->setActive(false);
        auto* script = scene.createObject("TestAds")->addComponent<TestAdsScript>();
        script->SceneIndex = 12;
        script->BigSceneIndex = 4;
        script->LoadingAd = loading;
        runtime.step();
        return script;
    }
    eng::Object* loading = nullptr;
};

TEST_F(TestAdsPanelTest, StartsWithItsBannerAndAVideoLoadedStraightFromTheService) {
    panel();
    EXPECT_EQ(calls, (std::vector<AdCallRecord>{
                         {AdCall::HideBanner}, {AdCall::ShowBanner, 12}, {AdCall::LoadRewardedVideo, 12}}));
}

// Four presses give five calls, because showing a banner hides the present one first. Only
// BigBanner uses BigSceneIndex (4); the interstitial and the video use SceneIndex (12).
TEST_F(TestAdsPanelTest, ButtonsDriveTheFacadeWithThePanelsIndices) {
    TestAdsScript* script = panel();
    forget();
    script->BigBanner();
    script->HideBanner();
    script->ShowInterstitial();
    script->RewardedVideo();
    EXPECT_EQ(calls, (std::vector<AdCallRecord>{{AdCall::HideBanner},
                                                {AdCall::ShowBanner, 4},
                                                {AdCall::HideBanner},
                                                {AdCall::ShowInterstitial, 12},
                                                {AdCall::ShowRewardedVideo, 12}}));
}

// The menu is added after the fixture's scene so that it lands on the build index the panel loads.
// After 4.9 seconds the old scene must still be active, and 0.3 seconds more carry the clock past
// five.
TEST_F(TestAdsPanelTest, ReloadShowsTheLoadingScreenAndLoadsTheMainMenuFiveSecondsLater) {
    runtime.scenes().addScene("Menu", [](eng::Scene&) {});
    panel()->Reload();
    EXPECT_TRUE(loading->activeSelf());
    runFor(4.9);
    EXPECT_EQ(runtime.activeScene()->name(), "Test");
    runFor(0.3);
    ASSERT_EQ(runtime.scenes().activeSceneIndex(), TestAdsScript::kMainMenuBuildIndex);
    EXPECT_EQ(runtime.activeScene()->name(), "Menu");
}

}  // namespace
