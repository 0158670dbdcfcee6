/*
 * Drives the mediation service through its public calls and checks three results: the record of
 * calls, the house ads on screen and the log lines. A call is recorded even when it then fails,
 * finds no placement or lacks its object, so the record tells what was asked and shown() what came
 * of it. The AdsWorld fixture supplies a loaded scene and a service with six placements. A few
 * tests build a second service, to start from a different configuration or from unused state, and
 * the last one installs the service in a runtime of its own.
 */
#include "platform/ads_mediation/ads_mediation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "ads_world.h"
#include "platform/ads_mediation/house_ad.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace plat {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using AdsMediationTest = test::AdsWorld;

// The name is also the text adCallName must return for the expected call. The function receives
// the world besides the service because some calls need an object of its scene.
struct CallCase {
    const char* name;
    std::function<void(plat::AdsMediation&, test::AdsWorld&)> call;
    AdCallRecord expected;
};

// AdsWorld is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AdsMediationCallTest : public test::AdsWorld, public ::testing::WithParamInterface<CallCase> {};

// The observer is connected before the call, so it must see the same single record that the
// service keeps. Setting up the world must leave no record behind, or ElementsAre would find more
// than one.
TEST_P(AdsMediationCallTest, IsRecordedWithItsArgumentsAndObserved) {
    std::vector<AdCallRecord> observed;
    const eng::Connection calls = ads->called().connect([&](const AdCallRecord& r) { observed.push_back(r); });
    GetParam().call(*ads, *this);
    EXPECT_THAT(ads->calls(), ElementsAre(GetParam().expected));
    EXPECT_EQ(observed, ads->calls());
    EXPECT_EQ(plat::adCallName(GetParam().expected.call), GetParam().name);
}

// Questions such as isHideAds and rateUsLink are recorded like commands; their answers are not
// looked at here. A call that takes an object is recorded with the object's name, and fields a
// call has no use for keep their defaults. initialize has no placement, so its flag follows an
// empty placement and an empty name.
INSTANTIATE_TEST_SUITE_P(
    EveryCall, AdsMediationCallTest,
    ::testing::Values(
        CallCase{"initialize", [](auto& a, auto&) { a.initialize(true); }, {AdCall::Initialize, {}, "", true}},
        CallCase{"hideBanner", [](auto& a, auto&) { a.hideBanner(); }, {AdCall::HideBanner}},
        CallCase{"showBanner", [](auto& a, auto&) { a.showBanner(1); }, {AdCall::ShowBanner, 1}},
        CallCase{"showInterstitial", [](auto& a, auto&) { a.showInterstitial(-3); }, {AdCall::ShowInterstitial, -3}},
        CallCase{"showNativeAd",
                 [](auto& a, auto& w) { a.showNativeAd(w.object("NativePanel"), 2); },
                 {AdCall::ShowNativeAd, 2, "NativePanel"}},
        CallCase{"hideNativeAd", [](auto& a, auto&) { a.hideNativeAd(2); }, {AdCall::HideNativeAd, 2}},
        CallCase{"showIconAd",
                 [](auto& a, auto& w) { a.showIconAd(w.object("LoadAdIcon"), 3); },
                 {AdCall::ShowIconAd, 3, "LoadAdIcon"}},
        CallCase{"removeIconAd",
                 [](auto& a, auto& w) { a.removeIconAd(w.object("LoadAdIcon"), 3); },
                 {AdCall::RemoveIconAd, 3, "LoadAdIcon"}},
        CallCase{"showRewardedVideo", [](auto& a, auto&) { a.showRewardedVideo(4); }, {AdCall::ShowRewardedVideo, 4}},
        CallCase{"loadRewardedVideo", [](auto& a, auto&) { a.loadRewardedVideo(4); }, {AdCall::LoadRewardedVideo, 4}},
        CallCase{"isRewardedVideoAvailable",
                 [](auto& a, auto&) { a.isRewardedVideoAvailable(4); },
                 {AdCall::IsRewardedVideoAvailable, 4}},
        CallCase{"isHideAds", [](auto& a, auto&) { a.isHideAds(); }, {AdCall::IsHideAds}},
        CallCase{"moreAppsLink", [](auto& a, auto&) { a.moreAppsLink(); }, {AdCall::MoreAppsLink}},
        CallCase{"rateUsLink", [](auto& a, auto&) { a.rateUsLink(); }, {AdCall::RateUsLink}}),
    test::caseNames());

// Repeated calls are kept as separate records, not merged. Only banner 1 is up at the end, since
// banner 0 was hidden before it was shown.
TEST_F(AdsMediationTest, CallsAreRecordedInTheOrderTheyCame) {
    ads->initialize(false);
    ads->hideBanner();
    ads->showBanner(0);
    ads->hideBanner();
    ads->showBanner(1);
    EXPECT_THAT(ads->calls(), ElementsAre(AdCallRecord{AdCall::Initialize, {}, "", false},
                                          AdCallRecord{AdCall::HideBanner}, AdCallRecord{AdCall::ShowBanner, 0},
                                          AdCallRecord{AdCall::HideBanner}, AdCallRecord{AdCall::ShowBanner, 1}));
    EXPECT_EQ(ads->consent(), false);
    EXPECT_THAT(shown(), ElementsAre("banner:1"));
}

// A failure set for one call leaves the others working, so the banner still appears. Without a
// named call it applies to questions and commands alike: hideBanner throws before it takes
// anything down, and the banner stays until the failure is cleared and the call repeated.
TEST_F(AdsMediationTest, ToldToFailACallThrowsToItsCallerAfterBeingRecordedAndShowsNothing) {
    ads->setFailure("network gone", AdCall::ShowInterstitial);
    ads->showBanner(1);
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the message and rethrows, so that EXPECT_THROW can check
                // the type.
                ads->showInterstitial(1);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "network gone");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THAT(shown(), ElementsAre("banner:1"));
    EXPECT_EQ(ads->calls().back(), (AdCallRecord{AdCall::ShowInterstitial, 1}));

    ads->setFailure("all down");
    EXPECT_THROW(ads->isHideAds(), std::runtime_error);
    EXPECT_THROW(ads->hideBanner(), std::runtime_error);
    EXPECT_THAT(shown(), ElementsAre("banner:1"));
    ads->clearFailure();
    EXPECT_NO_THROW(ads->hideBanner());
    EXPECT_THAT(shown(), IsEmpty());
}

// Both index and kind must match: placement 0 exists, but as a banner. The requests show nothing
// and log one line each, yet both are in the record.
TEST_F(AdsMediationTest, AnUnconfiguredPlacementIsALoggedNoFill) {
    ads->showInterstitial(0);  // 0 is a banner placement only
    ads->showNativeAd(object("NativePanel"), 9);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_THAT(capture.texts(),
                ElementsAre("Ads mediation: no interstitial placement 0 is configured; nothing to show",
                            "Ads mediation: no native placement 9 is configured; nothing to show"));
    EXPECT_EQ(ads->calls().size(), 2u);
}

// The null object is reported by a log line, not an exception, and the call is recorded with an
// empty object name.
TEST_F(AdsMediationTest, ANativeOrIconRequestWithoutItsObjectIsRefusedWithALine) {
    ads->showIconAd(nullptr, 3);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_THAT(capture.texts(), ElementsAre("Ads mediation: showIconAd needs the object to place the ad on"));
    EXPECT_EQ(ads->calls().back(), (AdCallRecord{AdCall::ShowIconAd, 3, ""}));
}

// Initialising first makes rewarded video 4 ready, so the later "not available" can only come from
// the hide setting. Turning the setting on clears the banner and the icon at once, without a step
// of the runtime.
TEST_F(AdsMediationTest, HideAllAdsShowsNothingAndTakesAwayWhatIsUp) {
    ads->initialize(true);
    ads->showBanner(1);
    ads->showIconAd(object("LoadAdIcon"), 3);
    EXPECT_FALSE(ads->isHideAds());
    ads->setHideAds(true);
    EXPECT_TRUE(ads->isHideAds());
    EXPECT_THAT(shown(), IsEmpty());
    ads->showBanner(1);
    ads->showInterstitial(1);
    EXPECT_FALSE(ads->isRewardedVideoAvailable(4));
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_TRUE(capture.lines().empty()) << "switched-off ads are not a no-fill";
}

// The configuration is parsed with a log of its own, apart from the one the fixture captures.
TEST_F(AdsMediationTest, TheHideSettingComesFromTheFile) {
    eng::Log quiet;
    plat::AdsMediation hidden(runtime,
                              plat::AdConfig::parse(R"({"hide_all_ads": true, "placements": []})", "t", "", quiet));
    EXPECT_TRUE(hidden.isHideAds());
}

// Follows placement 4 through its states: not ready, loaded, used up by showing, and ready again
// once the ad is closed.
TEST_F(AdsMediationTest, ARewardedVideoIsReadyAfterInitialiseOrLoadUsedUpByShowingAndReloadedOnClose) {
    EXPECT_FALSE(ads->isRewardedVideoAvailable(4));
    ads->loadRewardedVideo(4);
    EXPECT_TRUE(ads->isRewardedVideoAvailable(4));
    ads->showRewardedVideo(4);
    EXPECT_FALSE(ads->isRewardedVideoAvailable(4));
    EXPECT_THAT(shown(), ElementsAre("rewarded:4"));

    // Closing both takes the ad off the list and reloads the video, with no step in between.
    ads->houseAds().shown().front()->close();
    EXPECT_TRUE(ads->isRewardedVideoAvailable(4));
    EXPECT_THAT(shown(), IsEmpty());

    // Readiness belongs to the service, not to the configuration: a second service with the same
    // configuration starts with nothing loaded, although the first has video 4 ready.
    plat::AdsMediation fresh(runtime, ads->config());
    EXPECT_FALSE(fresh.isRewardedVideoAvailable(4));
    fresh.initialize(true);
    EXPECT_TRUE(fresh.isRewardedVideoAvailable(4));
    EXPECT_FALSE(fresh.isRewardedVideoAvailable(1)) << "1 has no rewarded placement";
}

// Placement 4 is configured, so this is not the no-fill case and has its own message.
TEST_F(AdsMediationTest, ShowingARewardedVideoThatIsNotLoadedSaysSo) {
    ads->showRewardedVideo(4);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_THAT(capture.texts(), ElementsAre("Ads mediation: no rewarded video is loaded for placement 4"));
}

// The package name was put into the link when AdsWorld parsed the configuration.
TEST_F(AdsMediationTest, TheLinksComeFromTheConfiguration) {
    EXPECT_EQ(ads->moreAppsLink(), "market://search?q=pub:Maker");
    EXPECT_EQ(ads->rateUsLink(), "market://details?id=org.vorn17.test");
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// Runs install against a real file below the assets directory. The file and the application
// identifier are both set up first, because the configuration takes the package name at the time
// it is read.
TEST(AdsMediationInstallTest, TheRunsServiceReadsThePackagedPlacementsWithTheAppsPackageName) {
    test::TempDir dir;
    test::writeFile(dir / "assets/ads/placements.json", R"({"rate_us_link": "market://details?id={package}",
        "placements": [{"index": 5, "kind": "icon", "label": "Shop"}]})");
    eng::DeviceOptions device;
    device.dataDir = dir / "data";
    device.assetsDir = dir / "assets";
    device.headless = true;
    device.logToFile = false;
    // The temporary directory is declared before the runtime and so outlives it, keeping the data
    // and asset paths valid until the runtime is gone.
    eng::Runtime runtime(eng::RuntimeOptions{.device = std::move(device)});
    runtime.device().app().setIdentifier("org.vorn17.installed");

    plat::AdsMediation& ads = plat::AdsMediation::install(runtime);
    // Comparing addresses shows that the registered service is the very object install returned,
    // not a second one.
    EXPECT_EQ(&runtime.services().get<plat::AdsMediation>(), &ads);
    EXPECT_EQ(ads.rateUsLink(), "market://details?id=org.vorn17.installed");
    ASSERT_NE(ads.config().find(5, plat::AdKind::Icon), nullptr);
}

}  // namespace
}  // namespace plat
