/*
 * Drives the privacy panel on a small host scene, apart from the main menu. SetUp makes the
 * runtime, stores the preference, registers the scene and loads it, in that order; the tests then
 * tap buttons by name and read the panel's state, its text, the stored consent and the requests
 * made.
 */
#include "game/scenes/privacy_panel.h"

#include <gtest/gtest.h>

#include "consent_scene_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/consent/ads_consent_first_controller.h"
#include "platform/ads_mediation/house_ads.h"

namespace {

// A screen of our own hosting the panel, as the main menu does: a canvas, the panel built last.
class PrivacyPanel : public test::ConsentScenes {
protected:
    void SetUp() override {
        ConsentScenes::SetUp();
        makeRuntime();
        runtime->device().prefs().setString("GameId", "vorn17/");  // as the first scene leaves it
        runtime->scenes().addScene("Host", [this](eng::Scene& scene) {
            eng::Object* canvas = scene.createObject("canvas");
            canvas->addComponent<eng::RectTransform>();
            canvas->addComponent<eng::Canvas>();
            // The builder runs on each load of "Host" and overwrites `panel`, so after a reload
            // the pointer refers to the new scene's panel.
            panel = game::buildPrivacyPanel(scene, canvas);
        });
        load("Host");
        runtime->step();
    }

    // Goes down from the `panel` pointer by child name, so the text can be read while the panel is
    // still hidden.
    std::string shownText() const {
        return panel->findChild("card")->findChild("privacytext")->getComponent<eng::Text>()->text();
    }

    eng::Object* panel = nullptr;
};

TEST_F(PrivacyPanel, OffersAPrivacyButtonAtTheBottomLeftAboveTheBannerAndKeepsTheCardHidden) {
    eng::Object* opener = find("OpenPrivacy");
    ASSERT_NE(opener, nullptr);
    const eng::Rect place = opener->getComponent<eng::RectTransform>()->canvasRect();
    EXPECT_LT(place.x, 40);
    // The canvas's y grows upwards from the bottom, so standing above the banner means starting no
    // lower than its height.
    EXPECT_GE(place.y, plat::HouseAds::kBannerHeight) << "clear of the menu's banner";
    EXPECT_LT(place.y, 140);
    EXPECT_EQ(place.size(), (eng::Vec2{200, 60}));
    EXPECT_EQ(opener->findChild("caption")->getComponent<eng::Text>()->text(), "PRIVACY");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->name(), "PrivacyPanel");
}

TEST_F(PrivacyPanel, OpensOnTheDecipheredTextAndCloses) {
    tap("OpenPrivacy");
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(shownText(), test::shippedPrivacyNotice());
    EXPECT_EQ(panel->getComponent<eng::RectTransform>()->canvasRect(), eng::RectTransform::kReferenceCanvas)
        << "its shade covers the screen, so the menu behind takes no taps";
    tap("ClosePrivacy");
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PrivacyPanel, WithdrawAndAcceptStoreTheAnswerAndNothingOfTheFirstSceneRuns) {
    tap("OpenPrivacy");
    // Withdrawing stores 0 and accepting stores 1. The third tap shows that an acceptance already
    // stored can still be taken back.
    tap("On_withdraw");
    EXPECT_EQ(storedConsent(), 0);
    tap("On_consentokMainbutton");
    EXPECT_EQ(storedConsent(), 1);
    tap("On_withdraw");
    EXPECT_EQ(storedConsent(), 0);

    // The panel carries the first scene's consent controller, but disabled. The 400 steps give a
    // splash wait time to run out if one had started; the scene name and the banner and image
    // request counts then show that none did.
    EXPECT_FALSE(panel->getComponent<AdsConsentFirstController>()->enabled());
    runtime->step(400);
    EXPECT_EQ(runtime->scenes().activeSceneName(), "Host") << "no splash wait leads anywhere";
    EXPECT_EQ(bannerRequests(0), 0);
    EXPECT_EQ(requestsEndingIn(".jpg"), 0);
    EXPECT_TRUE(panel->activeSelf()) << "the answer changes nothing on screen";
}

TEST_F(PrivacyPanel, ShowsTheSameTextWhenItsScreenOpensAgainWithoutReadingTheFile) {
    // SetUp has already loaded "Host" once, so this is the second opening.
    load("Host");
    EXPECT_EQ(shownText(), test::shippedPrivacyNotice());
    // Further steps let a late request appear before counting. The single request belongs to the
    // first opening, so the second got its text without another.
    runtime->step(2);
    EXPECT_EQ(requestsEndingIn("UserContent.txt"), 1);
}

}  // namespace
