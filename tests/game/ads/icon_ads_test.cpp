#include "game/ads/vorn_quorrel_icon_ad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/time/clock.h"
#include "game/ads/swap_icon.h"
#include "game/ads/vorn_quorrel_native_ad.h"
#include "placement_ads_fixture.h"
#include "support/case_names.h"

namespace {

using plat::AdCall;
using test::TimedAdCall;

class IconAdTest : public test::PlacementAdsTest {
protected:
    Vorn_QuorrelIconAd* icon() {
        return shownWith<Vorn_QuorrelIconAd>("Icon", [](Vorn_QuorrelIconAd& c) { c.sceneIndex = 10; });
    }
};

constexpr AdCall kShow = AdCall::ShowIconAd, kHide = AdCall::RemoveIconAd;

struct HidingCase {
    std::string name;
    double shownFor;  // then hidden, and left for a while
    std::vector<TimedAdCall> calls;
};

class IconAdTimelineTest : public IconAdTest, public ::testing::WithParamInterface<HidingCase> {};

TEST_P(IconAdTimelineTest, ReplacesTheIconEveryEightAndAHalfSecondsWhileShown) {
    const HidingCase& c = GetParam();
    eng::Object& object = icon()->object();
    runFor(c.shownFor);
    object.setActive(false);
    runFor(20);
    EXPECT_EQ(timed, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Timeline, IconAdTimelineTest,
    ::testing::Values(HidingCase{"ShownForTwentySeconds",
                                 20,
                                 {{kShow, 0}, {kHide, 8}, {kShow, 8.5}, {kHide, 16.5}, {kShow, 17}, {kHide, 20}}},
                      HidingCase{"HiddenInTheGapAfterTheFirstIcon", 8.2, {{kShow, 0}, {kHide, 8}, {kHide, 8.2}}},
                      HidingCase{"HiddenBeforeTheFirstRefresh", 3, {{kShow, 0}, {kHide, 3}}}),
    test::caseNames());

TEST_F(IconAdTest, ShownAgainRunsOneLoopNotTwo) {
    eng::Object& object = icon()->object();
    runFor(2);
    object.setActive(false);
    object.setActive(true);
    forget();
    runFor(9);
    EXPECT_EQ(timed, (std::vector<TimedAdCall>{{kHide, 10}, {kShow, 10.5}}));
}

TEST_F(IconAdTest, APausedGameHoldsTheLoop) {
    icon();
    runFor(4);
    runtime.clock().setTimeScale(0);
    forget();
    runFor(30);
    EXPECT_TRUE(calls.empty());
}

TEST_F(IconAdTest, DestroyedItTakesItsIconAway) {
    eng::Object& object = icon()->object();
    forget();
    scene.destroy(&object);
    runtime.step();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), (plat::AdCallRecord{kHide, 10, "Icon"}));
}

// A scene may be authored without a facade: the icon, native and swap placements then do nothing.
TEST_F(IconAdTest, WithoutAFacadeTheTolerantPlacementsStayQuiet) {
    scene.destroy(&facade->object());
    runtime.step();
    forget();
    eng::Object& swap = shownWith<SwapIcon>("Swap")->object();
    eng::Object* child = scene.createObject("Child", &swap);
    shownWith<Vorn_QuorrelNativeAd>("Native")->object().setActive(false);
    eng::Object& object = icon()->object();
    runFor(20);
    EXPECT_TRUE(child->activeSelf()) << "the swap leaves its child alone";
    object.setActive(false);
    scene.destroy(&swap);
    runtime.step();
    EXPECT_TRUE(calls.empty());
}

class SwapIconTest : public test::PlacementAdsTest {
protected:
    // The swap's object with the icon object as its first child.
    eng::Object& swapWithIcon() {
        eng::Object* swap = scene.createObject("Swap");
        swap->setActive(false);
        eng::Object* child = scene.createObject("Icon", swap);
        child->addComponent<Vorn_QuorrelIconAd>()->sceneIndex = 11;
        swap->addComponent<SwapIcon>();
        swap->setActive(true);
        return *swap;
    }
};

TEST_F(SwapIconTest, WithAllAdsHiddenItHidesItselfAtOnce) {
    ads.setHideAds(true);
    eng::Object& swap = swapWithIcon();
    EXPECT_FALSE(swap.activeSelf());
    runFor(7);
    EXPECT_FALSE(swap.activeSelf()) << "no swap loop brings it back";
}

TEST_F(SwapIconTest, BlinksItsChildOutForHalfASecondEverySixAndAHalf) {
    swapWithIcon();
    runFor(13.5);
    std::vector<TimedAdCall> icons;
    for (const TimedAdCall& c : timed)
        if (c.call == kShow || c.call == kHide) icons.push_back(c);
    // The child's own icon loop starts again each time the swap shows it.
    EXPECT_EQ(icons, (std::vector<TimedAdCall>{{kShow, 0}, {kHide, 6}, {kShow, 6.5}, {kHide, 12.5}, {kShow, 13}}));
}

}  // namespace
