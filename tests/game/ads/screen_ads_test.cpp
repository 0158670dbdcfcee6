/*
 * Checks which ad calls the placement components make when the objects carrying them are shown,
 * hidden and destroyed. The parameterized test places one component, plays a list of steps on its
 * object with a frame after each, and compares the complete call record in order. That record
 * starts with the placing itself, so each expected list begins with what the first showing caused.
 * Two further tests cover a component left without its index and a flag that outlives the object
 * that set it.
 */
#include "game/ads/screen_ads.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/ads/vorn_quorrel_native_ad.h"
#include "placement_ads_fixture.h"
#include "support/case_names.h"

namespace {

using plat::AdCall;
using plat::AdCallRecord;

// What a screen does to the object carrying a placement, in order.
enum class Step { Show, Hide, Destroy };

// One placement and its life: `place` creates the component on a shown object, `steps` then act on
// that object, and `calls` is everything recorded from the placing onwards, not only what the
// steps add.
struct Case {
    std::string name;
    std::function<eng::Component*(test::PlacementAdsTest&)> place;
    std::vector<Step> steps;
    std::vector<AdCallRecord> calls;
};

// Callers have to name T themselves: a captureless lambda converts to the plain function pointer
// `author` only when T is not being deduced from it.
template <class T>
std::function<eng::Component*(test::PlacementAdsTest&)> placed(void (*author)(T&)) {
    return [author](test::PlacementAdsTest& t) { return t.shownWith<T>("Screen", author); };
}

const AdCallRecord kHide{AdCall::HideBanner};
AdCallRecord banner(int index) { return {AdCall::ShowBanner, index}; }
AdCallRecord interstitial(int index) { return {AdCall::ShowInterstitial, index}; }

class ScreenAdsTest : public test::PlacementAdsTest, public ::testing::WithParamInterface<Case> {};
class ScreenAdTest : public test::PlacementAdsTest {};

// Calls are compared as a whole list, so an extra, missing or reordered call fails a case just as
// a wrong index does.
TEST_P(ScreenAdsTest, AsksForItsAdsAsItsObjectIsShownHiddenAndDestroyed) {
    const Case& c = GetParam();
    eng::Component* component = c.place(*this);
    for (Step step : c.steps) {
        // The object is reached through the component in each round, so Destroy has to be the last
        // step of a list; a step after it would go through a component that went with its object.
        eng::Object& object = component->object();
        if (step == Step::Show) object.setActive(true);
        if (step == Step::Hide) object.setActive(false);
        if (step == Step::Destroy) scene.destroy(&object);
        runtime.step();
    }
    EXPECT_EQ(calls, c.calls);
}

// Where a list is no longer than the first showing explains, the steps are expected to add
// nothing. In the first case the hide and banner 2 both come from the placing, so the Hide step
// must leave the record alone. In the loading case the placing gives two calls, Hide one, Show two
// and Destroy two, seven in all.
INSTANTIATE_TEST_SUITE_P(
    Placements, ScreenAdsTest,
    ::testing::Values(Case{"SmartBannerShowsItsBannerAndLeavesItWhenHidden",
                           placed<ShowSmartBanner>([](ShowSmartBanner& c) { c.sceneIndex = 2; }),
                           {Step::Hide},
                           {kHide, banner(2)}},
                      Case{"LoadingBannerGoesWithItsScreen",
                           placed<LoadingAd>([](LoadingAd& c) { c.sceneIndex = 4; }),
                           {Step::Hide, Step::Show, Step::Destroy},
                           // Destroying a shown screen hides it first, then destroys it: two hides.
                           {kHide, banner(4), kHide, kHide, banner(4), kHide, kHide}},
                      Case{"SelectionScreenShowsTheInterstitialBeforeTheBanner",
                           placed<SelectionSceneAds>([](SelectionSceneAds& c) { c.sceneIndex = 3; }),
                           {Step::Hide},
                           {interstitial(3), kHide, banner(3)}},
                      Case{"PanelShowsItsBannerThenItsInterstitialAndRestoresTheScreenBannerOnClosing",
                           placed<PanelAds>([](PanelAds& c) {
                               // The two indices differ so that the record tells the panel's own
                               // ads (7) from the screen banner put back on closing (1).
                               c.PanelAdsIndex = 7;
                               c.SmartBannerIndex = 1;
                           }),
                           {Step::Hide},
                           {kHide, banner(7), interstitial(7), kHide, banner(1)}},
                      Case{"PrivacyPanelTakesTheBannerAwayWhileUpAndBringsItsOwnBack",
                           placed<PrivacyPolicyAd>([](PrivacyPolicyAd& c) { c.sceneIndex = 1; }),
                           {Step::Hide},
                           {kHide, kHide, banner(1)}},
                      Case{"NativeAdIsLaidOnItsObjectWhileShown",
                           placed<Vorn_QuorrelNativeAd>([](Vorn_QuorrelNativeAd& c) { c.sceneIndex = 8; }),
                           {Step::Hide},
                           {{AdCall::ShowNativeAd, 8, "Screen"}, {AdCall::HideNativeAd, 8}}}),
    test::caseNames());

// The index is left unset on purpose. The error is only a report: closing the panel still asks for
// a banner, with index 0.
TEST_F(ScreenAdTest, PrivacyPanelWithoutItsIndexSaysSoAndStillUsesPlacementZero) {
    eng::Object& panel = shownWith<PrivacyPolicyAd>("Privacy")->object();
    // No frame follows, so the calls expected below must be made while the object is being
    // deactivated.
    panel.setActive(false);
    std::vector<std::string> errors;
    for (const eng::LogLine& line : log.lines())
        if (line.level == eng::LogLevel::Error) errors.push_back(line.text);
    EXPECT_EQ(errors, (std::vector<std::string>{"Add Scene Index in PrivacyPolicyAd"}));
    EXPECT_EQ(calls, (std::vector<AdCallRecord>{kHide, kHide, banner(0)}));
}

// The first showing gives only a hide and the banner; each later one puts an interstitial in front
// of them.
TEST_F(ScreenAdTest, BackToMenuAsksForAnInterstitialFromTheSecondShowingOfTheRunOn) {
    auto author = [](BackToMainMenuAd& c) { c.sceneIndex = 1; };
    eng::Object& menu = shownWith<BackToMainMenuAd>("Menu", author)->object();
    EXPECT_EQ(calls, (std::vector<AdCallRecord>{kHide, banner(1)})) << "arriving is not coming back";
    forget();
    menu.setActive(false);
    menu.setActive(true);
    EXPECT_EQ(calls, (std::vector<AdCallRecord>{interstitial(1), kHide, banner(1)}));
    forget();
    // The flag is the run's: another menu object, as in the next scene, comes back too.
    scene.destroy(&menu);
    // This frame lets the destruction finish before the next menu is placed, so the second menu
    // can only learn of the earlier showing from the shared flag.
    runtime.step();
    shownWith<BackToMainMenuAd>("NextMenu", author);
    EXPECT_EQ(calls, (std::vector<AdCallRecord>{interstitial(1), kHide, banner(1)}));
    eng::resetStatics();
    EXPECT_FALSE(BackToMainMenuAd::isBack) << "a new run starts as a fresh install would";
}

}  // namespace
