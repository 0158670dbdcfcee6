/*
 * Checks NativePanel's five-second wait, which starts when the panel becomes active and ends by
 * showing the close button and reporting the scene to analytics. Hiding the panel early must
 * cancel both.
 */
#include "game/ads/native_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "placement_ads_fixture.h"

namespace {

class NativePanelTest : public test::PlacementAdsTest {
protected:
    // The panel is inactive before the component is added, so Cross is wired up before the wait
    // can start.
    NativePanelTest() {
        panel = scene.createObject("NativeAdPanel");
        panel->setActive(false);
        cross = scene.createObject("Cross", panel);
        cross->setActive(false);
        panel->addComponent<NativePanel>()->Cross = cross;
    }
    const std::vector<std::string>& events() { return runtime.services().get<plat::AnalyticsService>().events(); }

    eng::Object* panel = nullptr;
    eng::Object* cross = nullptr;
};

TEST_F(NativePanelTest, TheCloseButtonAppearsAfterFiveSecondsAndTheShowingIsReportedWithTheBuildIndex) {
    panel->setActive(true);
    runFor(4.9);
    EXPECT_FALSE(cross->activeSelf()) << "the panel cannot be closed in its first 5 s";
    EXPECT_TRUE(events().empty());
    // Brings the total to 5.1 s, just past the wait.
    runFor(0.2);
    EXPECT_TRUE(cross->activeSelf());
    EXPECT_EQ(events(), (std::vector<std::string>{"NativeAd_OnScene" + std::to_string(scene.buildIndex())}));
}

TEST_F(NativePanelTest, HiddenEarlyTheCloseButtonNeverShowsAndNothingIsReported) {
    panel->setActive(true);
    runFor(3);
    panel->setActive(false);
    EXPECT_FALSE(cross->activeSelf());
    // A second short showing: neither wait may live on into the 10 s that follow.
    panel->setActive(true);
    panel->setActive(false);
    runFor(10);
    EXPECT_FALSE(cross->activeSelf());
    EXPECT_TRUE(events().empty());
}

TEST_F(NativePanelTest, AFailingAnalyticsServiceIsLoggedAndThePanelStaysClosable) {
    // The failure is set before the panel opens, so the report at 5 s fails; the close button must
    // appear regardless.
    runtime.services().get<plat::AnalyticsService>().setFailure("analytics down");
    panel->setActive(true);
    runFor(5.1);
    EXPECT_TRUE(cross->activeSelf());
    bool logged = false;
    for (const eng::LogLine& line : log.lines()) logged |= line.text == "analytics down";
    EXPECT_TRUE(logged);
}

}  // namespace
