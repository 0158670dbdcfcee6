/*
 * Walks through the scene that opens the game on its first run: the consent pages with their tick
 * box, the privacy card, and the splash that leads to the next scene. Buttons are clicked by name
 * and the results read from the shown objects, the stored preferences and the requests made. An
 * object that is not shown is not found, so a null result means that a page is closed. One fixture
 * starts without a stored answer; the other stores one before the scene loads.
 */
#include "game/scenes/first_run_scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "consent_scene_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "support/case_names.h"

namespace {

class FirstRunScene : public test::ConsentScenes {
protected:
    // The base set-up resets the static state and has to run before the runtime is made. Loading
    // already takes one step, so the one at the end is the second.
    void SetUp() override {
        ConsentScenes::SetUp();
        makeRuntime();
        load(game::kFirstRunScene);
        runtime->step();  // the pictures arrive
    }
};

TEST_F(FirstRunScene, StandsFirstInTheBuildList) {
    EXPECT_EQ(runtime->scenes().indexOf(game::kFirstRunScene), 0);
    EXPECT_EQ(runtime->scenes().activeSceneIndex(), 0);
}

// Both the sprite and the page's rectangle have to match the canvas, because the button tests
// below use canvas points directly as picture pixels.
TEST_F(FirstRunScene, OpensOnTheUntickedPageWithTheShippedPicturesAndNothingToComplainOf) {
    eng::Object* page = find("consentad_untickpanel");
    ASSERT_NE(page, nullptr);
    const eng::Image* image = page->getComponent<eng::Image>();
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->rect(), (eng::Rect{0, 0, 1280, 720})) << "the picture fills the canvas";
    EXPECT_EQ(page->getComponent<eng::RectTransform>()->canvasRect(), eng::RectTransform::kReferenceCanvas);
    EXPECT_EQ(find("consenttad_tickpanel"), nullptr);
    EXPECT_EQ(find("UserSplash"), nullptr);
    EXPECT_EQ(find("PrivacyPanel"), nullptr);
    EXPECT_EQ(runtime->device().prefs().getString("GameId"), game::kGameFolder);
    EXPECT_TRUE(complaints().empty()) << ::testing::PrintToString(complaints());
}

// Ticks, unticks and ticks again, so the pages are swapped in both directions before OK is tapped.
// The answer is stored and the banner requested at once, before the next step.
TEST_F(FirstRunScene, TickUntickAndOkLeadThroughTheSplashToBuildIndexOne) {
    tap("On_tickbutton");
    EXPECT_NE(find("consenttad_tickpanel"), nullptr);
    tap("On_Untickbutton");
    EXPECT_NE(find("consentad_untickpanel"), nullptr);
    tap("On_tickbutton");
    tap("On_consentokbutton");
    EXPECT_EQ(storedConsent(), 1);
    EXPECT_NE(find("UserSplash"), nullptr);
    EXPECT_EQ(bannerRequests(0), 1);
    // One step more than six seconds, after which the splash must have given way to the next
    // scene.
    runtime->step(361);
    EXPECT_EQ(runtime->scenes().activeSceneIndex(), 1);
}

TEST_F(FirstRunScene, ThePrivacyLinkOpensTheCardWithTheDecipheredText) {
    tap("OpenPrivacy");
    eng::Object* panel = find("PrivacyPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild("card")->findChild("privacytext")->getComponent<eng::Text>()->text(),
              test::shippedPrivacyNotice());
    // The unticked page stays shown behind the card, so a lookup by name still reaches its own
    // tick button.
    EXPECT_EQ(find("On_tickbutton"), find("consentad_untickpanel")->findChild("On_tickbutton"));
    tap("ClosePrivacy");
    EXPECT_EQ(find("PrivacyPanel"), nullptr);
    EXPECT_NE(find("consentad_untickpanel"), nullptr) << "the page it was opened from stays";
}

// Each see-through button sits over the control its page's picture draws there: a point of that control
// (canvas pixels from the bottom-left, as the picture's rows are kept) is inside the button, and the
// picture has the control's colour there.
struct DrawnControl {
    const char* name;
    const char* page;
    const char* button;
    // Used twice: the button's rectangle must contain it, and the picture is sampled there.
    eng::Vec2 point;
    eng::Texture::Rgba colour;
};

class FirstRunButtons : public FirstRunScene, public ::testing::WithParamInterface<DrawnControl> {};

TEST_P(FirstRunButtons, SitOverWhatThePicturesDraw) {
    const DrawnControl& c = GetParam();
    // The scene opens on the unticked page, so cases for the ticked one have to switch to it
    // first.
    if (std::string(c.page) == "consenttad_tickpanel") tap("On_tickbutton");
    eng::Object* page = find(c.page);
    ASSERT_NE(page, nullptr);
    eng::Object* button = page->findChild(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->getComponent<eng::RectTransform>()->contains(c.point));

    const eng::Texture& picture = *page->getComponent<eng::Image>()->sprite->texture();
    const eng::Texture::Rgba drawn = picture.pixel(static_cast<int>(c.point.x), static_cast<int>(c.point.y));
    // Compares red, green and blue but not alpha. The margin of 24 allows small differences in the
    // picture: a green of 168 accepts values from 144 to 192.
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(drawn[channel], c.colour[channel], 24) << "channel " << channel;
}

// The colours of the generator: OK's green, the empty box's inside, the ticked box's green, the link's blue.
INSTANTIATE_TEST_SUITE_P(
    Pages, FirstRunButtons,
    ::testing::Values(
        DrawnControl{
            "ok on the unticked page", "consentad_untickpanel", "On_consentokbutton", {1005, 60}, {52, 168, 83, 255}},
        DrawnControl{"empty check box", "consentad_untickpanel", "On_tickbutton", {182, 248}, {10, 19, 34, 255}},
        DrawnControl{"ticked check box", "consenttad_tickpanel", "On_Untickbutton", {205, 225}, {52, 168, 83, 255}},
        DrawnControl{
            "ok on the ticked page", "consenttad_tickpanel", "On_consentokbutton", {1005, 60}, {52, 168, 83, 255}},
        DrawnControl{"privacy link", "consentad_untickpanel", "OpenPrivacy", {300, 125}, {124, 196, 255, 255}}),
    test::caseNames());

// Derives from the plain fixture, as FirstRunScene would have loaded the scene before the answer
// could be stored.
class FirstRunReturning : public test::ConsentScenes {};

TEST_F(FirstRunReturning, ShowsTheSplashPictureAloneAndLoadsNoPrivacyText) {
    makeRuntime();
    // Stored before loading, so the scene finds the answer when it starts.
    runtime->device().prefs().setInt("ConsentAd", 1);
    load(game::kFirstRunScene);
    runtime->step();
    eng::Object* splash = find("UserSplash");
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->getComponent<eng::Image>()->sprite);
    EXPECT_EQ(find("consentad_untickpanel"), nullptr);
    EXPECT_EQ(bannerRequests(0), 1);
    // With the answer already given, neither the privacy text nor the consent picture may be
    // requested, though the banner still is.
    EXPECT_EQ(requestsEndingIn("UserContent.txt"), 0);
    EXPECT_EQ(requestsEndingIn("ConsentS1.jpg"), 0);
}

}  // namespace
