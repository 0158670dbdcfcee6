/*
 * Checks the objects that house ads put into the scene, reached through the mediation service
 * rather than by calling HouseAds directly. Two views are compared: shown(), the list of ads
 * considered up, and the objects found in the scene. The list changes at once when an ad is hidden
 * or closed, while the tests step the runtime before they expect its object to be gone. Banners
 * and interstitials sit on canvases of their own, while native and icon ads are children of the
 * object they were given.
 */
#include "platform/ads_mediation/house_ads.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/ads_mediation/house_ad.h"

namespace plat {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct HouseAdsTest : test::AdsWorld {
    // Counting, unlike a lookup by name, reveals a second ad left beside the first. Each
    // comparison adds 0 or 1.
    int count(const std::string& name) {
        int n = 0;
        scene().forEachObject([&](eng::Object& o) { n += o.name() == name; });
        return n;
    }
    static std::string labelOf(const eng::Object& ad) {
        const eng::Object* label = ad.findChild("Label");
        return label && label->getComponent<eng::Text>() ? label->getComponent<eng::Text>()->text() : "<none>";
    }
};

// Showing banner 1 over banner 0 must leave one object with the label of placement 1.
TEST_F(HouseAdsTest, ABannerIsAStripAlongTheBottomOnATopCanvasAndOneReplacesTheOther) {
    ads->showBanner(0);
    ads->showBanner(1);
    runtime.step();
    ASSERT_EQ(count("HouseAdBanner"), 1);
    eng::Object* banner = scene().find("HouseAdBanner");
    ASSERT_NE(banner->getComponent<eng::Canvas>(), nullptr);
    EXPECT_EQ(banner->getComponent<eng::Canvas>()->sortingOrder, plat::HouseAds::kBannerSortingOrder);
    eng::Object* strip = banner->findChild("Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getComponent<eng::RectTransform>()->canvasRect(),
              (eng::Rect{0, 0, eng::RectTransform::kReferenceWidth, plat::HouseAds::kBannerHeight}));
    EXPECT_NE(strip->getComponent<eng::Image>(), nullptr);
    EXPECT_EQ(labelOf(*strip), "Ad: Menu");

    ads->hideBanner();
    EXPECT_THAT(shown(), IsEmpty());
    runtime.step();
    EXPECT_EQ(count("HouseAdBanner"), 0);
}

// All three ads are up before the change. The native and icon ads lose their host objects with the
// Menu scene; the banner has none and stays, and can still be hidden from the new scene.
TEST_F(HouseAdsTest, BannersOutliveASceneChangeWhilePanelContentGoesWithItsPanel) {
    ads->showBanner(1);
    ads->showNativeAd(object("NativePanel"), 2);
    ads->showIconAd(object("LoadAdIcon"), 3);
    runtime.scenes().loadScene("Level");
    runtime.step();
    EXPECT_EQ(runtime.scenes().activeSceneName(), "Level");
    EXPECT_THAT(shown(), ElementsAre("banner:1"));
    EXPECT_EQ(count("HouseAdBanner"), 1);
    EXPECT_EQ(count("HouseAdNative"), 0);

    ads->hideBanner();
    runtime.step();
    EXPECT_EQ(count("HouseAdBanner"), 0);
}

// With the time scale at 0, game time stands still, so only real time can bring up the close
// button. At 60 steps a second, 110 steps fall just short of two seconds and 15 more pass it. The
// second request is dropped while the first ad is up; once that is closed, a new one can appear.
TEST_F(HouseAdsTest, AnInterstitialCanBeClosedAfterTwoSecondsOfRealTimeEvenWhilePaused) {
    runtime.clock().setTimeScale(0);  // outcome dialogs pause the game and still show ads
    ads->showInterstitial(1);
    ads->showInterstitial(1);
    EXPECT_THAT(shown(), ElementsAre("interstitial:1")) << "one full-screen ad at a time";
    eng::Object* ad = scene().find("HouseAdInterstitial");
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->getComponent<eng::Canvas>()->sortingOrder, plat::HouseAds::kFullScreenSortingOrder);
    EXPECT_EQ(labelOf(*ad), "Ad: Menu");
    eng::Object* close = ad->findChild(plat::HouseAds::kCloseButtonName);
    ASSERT_NE(close, nullptr);

    runtime.step(110);  // 1.83 s
    EXPECT_FALSE(close->activeSelf());
    runtime.step(15);  // 2.08 s
    ASSERT_TRUE(close->activeSelf());

    EXPECT_TRUE(close->getComponent<eng::Button>()->click());
    EXPECT_THAT(shown(), IsEmpty());
    runtime.step();
    EXPECT_EQ(count("HouseAdInterstitial"), 0);
    ads->showInterstitial(1);
    EXPECT_THAT(shown(), ElementsAre("interstitial:1"));
}

// Asking twice for the same panel leaves one piece of content. Hiding goes by placement number, so
// 7 touches nothing and 2 removes it.
TEST_F(HouseAdsTest, NativeContentFillsItsPanelAndIsHiddenByPlacement) {
    eng::Object* panel = object("NativePanel");
    ads->showNativeAd(panel, 2);
    ads->showNativeAd(panel, 2);
    runtime.step();
    ASSERT_EQ(count("HouseAdNative"), 1);
    eng::Object* content = panel->findChild("HouseAdNative");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(labelOf(*content), "Sponsored\nPanel");
    EXPECT_NE(content->getComponent<eng::Image>(), nullptr);

    ads->hideNativeAd(7);
    EXPECT_THAT(shown(), ElementsAre("native:2"));
    ads->hideNativeAd(2);
    runtime.step();
    EXPECT_EQ(count("HouseAdNative"), 0);
}

// The same placement is shown on two objects, so removal has to match the object as well as the
// number. The host of the ad that remains confirms which one went.
TEST_F(HouseAdsTest, AnIconSitsOnItsObjectAndIsRemovedFromThatObjectOnly) {
    ads->showIconAd(object("LoadAdIcon"), 3);
    ads->showIconAd(object("OtherIcon"), 3);
    runtime.step();
    ASSERT_NE(object("LoadAdIcon")->findChild("HouseAdIcon"), nullptr);
    EXPECT_EQ(labelOf(*object("LoadAdIcon")->findChild("HouseAdIcon")), "AD");

    ads->removeIconAd(object("LoadAdIcon"), 3);
    runtime.step();
    EXPECT_EQ(object("LoadAdIcon")->findChild("HouseAdIcon"), nullptr);
    EXPECT_NE(object("OtherIcon")->findChild("HouseAdIcon"), nullptr);
    EXPECT_EQ(ads->houseAds().shown().front()->host(), object("OtherIcon"));
}

// The panel is destroyed without telling the service, which must drop the ad from its list by
// itself. Hiding the placement afterwards finds nothing and logs nothing.
TEST_F(HouseAdsTest, AnAdWhoseObjectIsDestroyedIsForgottenAndLaterCallsAreHarmless) {
    eng::Object* panel = object("NativePanel");
    ads->showNativeAd(panel, 2);
    scene().destroy(panel);
    runtime.step();
    EXPECT_THAT(shown(), IsEmpty());
    ads->hideNativeAd(2);
    runtime.step();
    EXPECT_TRUE(capture.lines().empty());
}

// The service is destroyed at the end of the inner block while its ads stay in the scene. 150
// steps are 2.5 seconds, enough for the close button to appear, and clicking it must work without
// the service.
TEST_F(HouseAdsTest, AdsLeftOnScreenByAGoneServiceStillCloseAndCrashNothing) {
    {
        plat::AdsMediation shortLived(runtime, ads->config());
        shortLived.showIconAd(object("LoadAdIcon"), 3);
        shortLived.showInterstitial(1);
    }
    runtime.step(150);
    eng::Object* close = scene().find("HouseAdInterstitial")->findChild(plat::HouseAds::kCloseButtonName);
    EXPECT_TRUE(close->getComponent<eng::Button>()->click());
    runtime.step();
    EXPECT_EQ(count("HouseAdInterstitial"), 0);
    runtime.scenes().loadScene("Level");
    runtime.step();
    EXPECT_EQ(object("LoadAdIcon")->findChild("HouseAdIcon"), nullptr);
}

// Placement 1 is configured, so the line logged is about the missing scene and not a no-fill.
TEST_F(HouseAdsTest, NoSceneYetMeansNoOverlayAndALine) {
    eng::Runtime bare;
    eng::LogCapture lines(bare.log());
    plat::AdsMediation early(bare, ads->config());
    early.showBanner(1);
    EXPECT_TRUE(early.houseAds().shown().empty());
    EXPECT_THAT(lines.texts(), ElementsAre("Ads mediation: no scene is loaded yet; the house ad is not shown"));
}

}  // namespace
}  // namespace plat
