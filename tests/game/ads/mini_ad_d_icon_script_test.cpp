/*
 * Exercises the cross-promotion icon on a real canvas: choosing a game, showing its picture from
 * the cache or the server, sliding to the next one, and hiding. show() fills the icon list and the
 * cache and then builds the scene, and the tests advance the clock and read the component's state.
 * Rotation needs a child slot whose picture is prepared ahead and handed to the icon when the
 * slide ends. The slide and the choice of games are followed in real time, the close button's wait
 * in game time.
 */
#include "game/ads/mini_ad_d_icon_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/marvane_ads.h"
#include "promo_world.h"
#include "support/case_names.h"

namespace {

using QuorelAdSdk::MarvaneAds;

const std::filesystem::path kShippedIcons =
    std::filesystem::path(__FILE__).parent_path() / "../../../assets/promo/icons";
const std::string kSky = "org.vorn17.skyracer";
const std::string kTank = "org.vorn17.tankstorm";
// Width of both the icon and its slot in canvas units, and so also the distance of one slide.
constexpr float kWidth = 128;

std::string shippedIcon(const std::string& package) {
    std::ifstream in(kShippedIcons / (package + ".png"), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A cross-promotion icon on a canvas, with the promoted games' icons already in the cache unless a case
// serves them instead.
class CrossPromoIcon : public test::PromoWorld {
protected:
    // The links and cache files must be in place before load(), since the icon already makes its
    // first pass there. A test that wants a download sets cached to false before calling this.
    void show(const std::vector<std::string>& packages, bool withChild = true, bool withImage = true) {
        begin();
        for (const std::string& package : packages) {
            MarvaneAds::arlist.push_back(url("/icons/" + package + ".png"));
            if (cached)
                test::writeFile(runtime->device().paths().persistent() / (package + ".png"), shippedIcon(package));
        }
        load([&](eng::Scene& scene) {
            eng::Object* canvas = scene.createObject("canvas");
            canvas->addComponent<eng::RectTransform>();
            canvas->addComponent<eng::Canvas>();
            eng::Object* object = scene.createObject("OnMiniaddicon", canvas);
            object->addComponent<eng::RectTransform>()->sizeDelta = {kWidth, kWidth};
            if (withImage) object->addComponent<eng::Image>();
            icon = object->addComponent<MiniADdIcon_script>();
            // Asks for rotation in every case; without a child slot the component is expected to
            // turn this off itself.
            icon->switchadicon = true;
            if (withChild) {
                eng::Object* slot = scene.createObject("nexticon", object);
                slot->addComponent<eng::RectTransform>()->sizeDelta = {kWidth, kWidth};
                slot->addComponent<eng::Image>();
            }
        });
    }

    /// Runs frames (the network keeping up) until `seconds` of real time have passed since the start.
    void runUntil(double seconds) {
        while (runtime->clock().unscaledTime() < seconds) settle(1);
    }

    // 0 at rest, falling towards -128 as the icon slides left.
    float x() const { return icon->transform().localPosition().x; }
    const eng::Image* image() const { return icon->getComponent<eng::Image>(); }

    bool cached = true;
    eng::Ref<MiniADdIcon_script> icon;
};

TEST_F(CrossPromoIcon, ShowsACachedGameWhoseStorePageATapOpens) {
    show({kSky, kTank});
    settle(3);
    ASSERT_TRUE(icon->checkurl);
    // Either game may be drawn first, so the test accepts both and later builds the expected store
    // link from the one chosen.
    EXPECT_TRUE(icon->tempaddpackage == kSky || icon->tempaddpackage == kTank) << icon->tempaddpackage;
    ASSERT_TRUE(image()->enabled());
    ASSERT_TRUE(image()->sprite);
    EXPECT_EQ(image()->sprite->rect().width, 128);
    EXPECT_TRUE(requested().empty()) << "a cached icon is never downloaded";

    icon->OnMiniaddicon();
    EXPECT_EQ(links, std::vector<std::string>{"market://details?id=" + icon->tempaddpackage});
}

TEST_F(CrossPromoIcon, SlidesOneWidthLeftAtItsSpeedAndComesBackShowingTheNextGame) {
    show({kSky, kTank});
    settle(3);
    const std::string first = icon->tempaddpackage;
    // Stops just short of the switch: the next game is already loaded, but the icon must not have
    // started to move.
    runUntil(3.9);
    EXPECT_FALSE(icon->checktransition) << "the switch comes 4 s after the first draw";
    EXPECT_TRUE(icon->isNicon) << "the next game was chosen and loaded at 2 s";
    EXPECT_NE(icon->switchtempaddpackage, first);
    runUntil(4.05);
    ASSERT_TRUE(icon->checktransition);
    EXPECT_FLOAT_EQ(icon->journeyLength, kWidth);
    // Later times are measured from the slide's own start, because the switch falls on a frame and
    // not exactly at 4 s.
    const double began = icon->startTime;
    runUntil(began + 0.32);  // half the way at 200 units a second
    // At 200 units a second, 0.32 s covers 64 of the 128 units. The tolerance is the travel of one
    // frame, about 3.33 units, plus a little for rounding.
    EXPECT_NEAR(x(), -kWidth / 2, 200.0f / 60 + 0.01f);
    EXPECT_EQ(icon->child->transform().parent(), &icon->transform()) << "the slot rides along";
    // Kept while the slide is running, to compare with the icon's own picture once it is over.
    const auto incoming = icon->child->getComponent<eng::Image>()->sprite;
    ASSERT_TRUE(incoming);
    // The whole slide takes 128 / 200 = 0.64 s, so 0.7 s is past its end and the icon must be back
    // at 0.
    runUntil(began + 0.7);
    EXPECT_FALSE(icon->checktransition);
    EXPECT_EQ(x(), 0);
    EXPECT_NE(icon->tempaddpackage, first);
    EXPECT_EQ(icon->miniicon_url, "market://details?id=" + icon->tempaddpackage);
    EXPECT_EQ(image()->sprite, incoming) << "the slot's picture is handed over";
}

// With a single game every draw repeats the one on show. The repeats are counted in
// recursivecalls, and accepting the thirteenth draw ends what would otherwise go on without end;
// the counter must be back at 0 for the next choice. At 4.8 s the first slide, from 4 s to about
// 4.64 s, is over.
TEST_F(CrossPromoIcon, WithOneGameTheThirteenthDrawIsTakenAndTheSameGameSlidesIn) {
    show({kSky});
    settle(3);
    runUntil(4.8);
    EXPECT_EQ(icon->tempaddpackage, kSky);
    EXPECT_EQ(icon->recursivecalls, 0);
    EXPECT_TRUE(icon->isNicon) << "the next choice after the slide took the same game again";
}

TEST_F(CrossPromoIcon, WithoutAChildItNeverRotates) {
    show({kSky, kTank}, false);
    // Well past the 4 s switch and its slide, so a rotation would have shown by now.
    runUntil(6);
    EXPECT_FALSE(icon->switchadicon);
    EXPECT_FALSE(icon->isNicon);
    EXPECT_EQ(x(), 0);
}

// There is no Image on the object here. Load already runs the pass that draws a game, so it takes
// one more step before the icon hides.
TEST_F(CrossPromoIcon, WithNothingToDrawWithItHidesOnThePassThatTakesItsLink) {
    show({kSky}, true, false);
    EXPECT_TRUE(icon->object().activeSelf()) << "the first pass only draws";
    runtime->step();
    EXPECT_FALSE(icon->object().activeSelf());
}

TEST_F(CrossPromoIcon, HidesWithNoPromotedGames) {
    show({});
    EXPECT_FALSE(icon->object().activeSelf());
}

TEST_F(CrossPromoIcon, TheCloseButtonHidesItForElevenSecondsOfGameTime) {
    show({kSky});
    settle(3);
    icon->OnCrossbtn();
    EXPECT_FALSE(icon->object().activeSelf());
    runtime->clock().setTimeScale(0);
    // runUntil follows unscaled time, so these seconds go by although game time stands still.
    runUntil(13);
    EXPECT_FALSE(icon->object().activeSelf()) << "a pause holds the close button's time";
    runtime->clock().setTimeScale(1);
    // Game time did not move during the pause, so the full 11 s are still to come.
    const double shownAgain = runtime->clock().time() + 11;
    while (runtime->clock().time() < shownAgain - 0.1) settle(1);
    EXPECT_FALSE(icon->object().activeSelf());
    // Ten frames are about 0.17 s and the loop stopped about 0.1 s early, so this just crosses the
    // mark.
    settle(10);
    EXPECT_TRUE(icon->object().activeSelf());
}

TEST_F(CrossPromoIcon, DownloadsAnIconNotCachedAndCachesItsBytes) {
    cached = false;
    serve("/icons/" + kSky + ".png", shippedIcon(kSky));
    show({kSky});
    settle(4);
    EXPECT_TRUE(image()->enabled());
    const std::filesystem::path file = runtime->device().paths().persistent() / (kSky + ".png");
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Compares the bytes themselves: the cache keeps the download as it came, not a re-encoded
    // picture.
    EXPECT_EQ(bytes.str(), shippedIcon(kSky));
}

struct BadIcon {
    const char* name;
    std::string bytes;
    const char* line;
};

class RefusedIcons : public CrossPromoIcon, public ::testing::WithParamInterface<BadIcon> {};

TEST_P(RefusedIcons, AreNeitherShownNorCachedWithOneLine) {
    // Must precede show(), or the good shipped picture would be written to the cache and the
    // served bytes would not be asked for.
    cached = false;
    serve("/icons/" + kSky + ".png", GetParam().bytes);
    show({kSky});
    settle(4);
    // With its one game refused the icon has nothing to show, so it hides.
    EXPECT_FALSE(icon->object().activeSelf());
    EXPECT_FALSE(std::filesystem::exists(runtime->device().paths().persistent() / (kSky + ".png")));
    EXPECT_EQ(linesWith(GetParam().line), 1u) << ::testing::PrintToString(log->texts());
}

// The large answer is 600 << 10, or 614,400, bytes.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedIcons,
                         ::testing::Values(BadIcon{"not_a_picture", "<html>not an icon</html>", "is not a picture"},
                                           BadIcon{"too_large", std::string(600 << 10, 'x'), "an icon may have"}),
                         test::caseNames());

}  // namespace
