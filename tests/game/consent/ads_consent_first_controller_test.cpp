/*
 * Plays the consent flow of the first scene frame by frame: the unticked and ticked pages, the
 * splash with its banner, and the change to the main menu. ConsentWorld sets up the run, and
 * start() begins it with or without an already stored consent. The tests then press the
 * controller's buttons directly and step the runtime, because picture loads and the splash time
 * progress only with frames. They compare visible panels, stored consent, requested files and log
 * lines.
 */
#include "game/consent/ads_consent_first_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "consent_world.h"
#include "engine/device/prefs.h"
#include "engine/ui/sprite.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace {

// 6 s of splash at 60 frames a second.
constexpr int kSplashFrames = 360;

using ConsentFirstRun = test::ConsentWorld;

TEST_F(ConsentFirstRun, TheUntickedPageComesUpWithItsPictureAndTheOthersWaitHidden) {
    start();
    EXPECT_FALSE(untickedPage()->activeSelf()) << "shown by its picture's load, which completes a frame later";
    runtime->step();

    ASSERT_TRUE(untickedPage()->activeSelf());
    const eng::Image& page = imageOf(untickedPage());
    EXPECT_TRUE(page.enabled());
    ASSERT_TRUE(page.sprite);
    // The sprite covers the whole 1280 by 720 picture, with its pivot in the centre.
    EXPECT_EQ(page.sprite->rect(), (eng::Rect{0, 0, 1280, 720}));
    EXPECT_EQ(page.sprite->pivot(), (eng::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(page.sprite->pixelsPerUnit(), 128);
    EXPECT_FALSE(tickedPage()->activeSelf());
    EXPECT_TRUE(imageOf(tickedPage()).sprite) << "loaded, ready for the tick";
    EXPECT_FALSE(splash()->activeSelf());
    EXPECT_TRUE(imageOf(splash()).sprite) << "loaded, ready for OK";
    EXPECT_EQ(controller->imagePath1, (assets.path() / "vorn17/ConsentS1.jpg").string());
    EXPECT_EQ(controller->imagePath2, (assets.path() / "vorn17/ConsentS2.jpg").string());
    EXPECT_EQ(storedConsent(), -1) << "nothing stored before the user answers";
}

// The tick swaps the two pages at once, without a frame in between. After the untick one frame is
// run before looking, so the test sees a state that lasts.
TEST_F(ConsentFirstRun, TickThenUntickEndsOnTheUntickedPage) {
    start();
    runtime->step();
    controller->On_tickbutton();
    EXPECT_TRUE(tickedPage()->activeSelf());
    EXPECT_FALSE(untickedPage()->activeSelf());
    controller->On_Untickbutton();
    runtime->step();
    EXPECT_TRUE(untickedPage()->activeSelf());
    EXPECT_FALSE(tickedPage()->activeSelf());
    EXPECT_EQ(storedConsent(), -1);
}

struct OkFrom {
    const char* name;
    bool ticked;
};

// OK can be pressed from either page, and both must lead to the same result, so the same test runs
// once for each.
class ConsentOk : public test::ConsentWorld, public ::testing::WithParamInterface<OkFrom> {};

TEST_P(ConsentOk, StoresConsentAtOnceAndOpensTheMainMenuAfterSixSecondsOfSplash) {
    start();
    runtime->step();
    if (GetParam().ticked) controller->On_tickbutton();
    controller->On_consentokbutton();

    // On disk the moment OK returns: a user who quits during the splash has still accepted.
    EXPECT_EQ(eng::Prefs(data.path() / eng::Device::kPrefsFileName, runtime->log()).getInt("ConsentAd"), 1);
    EXPECT_TRUE(splash()->activeSelf());
    EXPECT_FALSE(untickedPage()->activeSelf());
    EXPECT_FALSE(tickedPage()->activeSelf());
    EXPECT_EQ(bannerRequests(0), 1);
    EXPECT_NE(runtime->activeScene()->find("HouseAdBanner"), nullptr);

    // Six seconds at 60 frames a second are 360 steps. The scene must still be the splash after
    // all of them and change on step 361, which pins the delay to the frame.
    runtime->step(kSplashFrames);
    EXPECT_EQ(sceneIndex(), 0) << "still the splash after 6 s less a frame";
    runtime->step();
    EXPECT_EQ(sceneIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(EitherPage, ConsentOk,
                         ::testing::Values(OkFrom{"unticked page", false}, OkFrom{"ticked page", true}),
                         test::caseNames());

TEST_F(ConsentFirstRun, AReturningUserSeesOnlyTheSplashWithItsBannerForSixSeconds) {
    // Consent is already stored as 1 when the run begins, so the banner is requested during the
    // start and no button is pressed.
    start(1);
    EXPECT_EQ(bannerRequests(0), 1);
    EXPECT_NE(runtime->activeScene()->find("HouseAdBanner"), nullptr) << "the facade's start did not hide it again";
    // The panels are checked before each step, so a page that flashes up for a single frame is
    // caught. The loop also stops when the scene changes, since the panels belong to the first
    // scene, and the check after it then reports the early change.
    for (int frame = 0; frame < kSplashFrames && sceneIndex() == 0; ++frame) {
        ASSERT_FALSE(untickedPage()->activeSelf()) << "frame " << frame;
        ASSERT_FALSE(tickedPage()->activeSelf()) << "frame " << frame;
        ASSERT_TRUE(splash()->activeSelf()) << "frame " << frame;
        runtime->step();
    }
    EXPECT_TRUE(imageOf(splash()).sprite);
    // The consent picture is not even requested, which shows that the page was skipped and not
    // just hidden.
    EXPECT_EQ(requestsFor("ConsentS1.jpg"), 0);
    EXPECT_EQ(sceneIndex(), 0);
    runtime->step();
    EXPECT_EQ(sceneIndex(), 1) << "build index 1, the main menu";
    EXPECT_EQ(requestsFor("UserContent.txt"), 1) << "the menu's privacy label asks for the text, the splash did not";
}

// Withdrawing stores 0, and a stored 0 makes the next start ask again. The second run also shows
// how the two accept buttons differ: this one only stores 1, while On_consentokbutton also
// switches to the splash.
TEST_F(ConsentFirstRun, WithdrawStoresZeroAndTheNextStartAsksAgain) {
    start(1);
    controller->On_withdraw();
    EXPECT_EQ(storedConsent(), 0);
    EXPECT_TRUE(splash()->activeSelf()) << "withdrawing changes nothing on screen";

    end();
    start();
    runtime->step();
    EXPECT_TRUE(untickedPage()->activeSelf());
    controller->On_consentokMainbutton();
    EXPECT_EQ(storedConsent(), 1);
    EXPECT_TRUE(untickedPage()->activeSelf()) << "the main menu's accept only stores";
}

TEST_F(ConsentFirstRun, ConsentGivenWhileThePictureLoadsKeepsTheUntickedPageHidden) {
    start();
    // The accept comes before the first step, while the picture is still loading. When the load
    // completes it must look at the consent again: it puts the sprite on the page but leaves the
    // page hidden.
    controller->On_consentokMainbutton();
    runtime->step();
    EXPECT_FALSE(untickedPage()->activeSelf());
    EXPECT_TRUE(imageOf(untickedPage()).sprite) << "the picture is still put on the page";
}

struct PlatformPaths {
    const char* name;
    eng::Platform platform;
    const char* imagePrefix;
};

class ConsentPicturePaths : public test::ConsentWorld, public ::testing::WithParamInterface<PlatformPaths> {};

// The expected path is put together from its parts: the platform's prefix, the packaged folder,
// the game id "vorn17/" and the file name. Only the prefix differs between the platforms.
TEST_P(ConsentPicturePaths, ArePackagedFolderThenGameIdThenFileName) {
    start(std::nullopt, GetParam().platform);
    runtime->step();
    const std::string folder = assets.path().string() + "/vorn17/";
    EXPECT_EQ(controller->imagePath1, GetParam().imagePrefix + folder + "ConsentS1.jpg");
    EXPECT_EQ(controller->imagePath2, GetParam().imagePrefix + folder + "ConsentS2.jpg");
    EXPECT_TRUE(untickedPage()->activeSelf()) << "either way the picture is found";
}

INSTANTIATE_TEST_SUITE_P(Platforms, ConsentPicturePaths,
                         ::testing::Values(PlatformPaths{"android uses the path", eng::Platform::Android, ""},
                                           PlatformPaths{"other platforms use a file URL", eng::Platform::Desktop,
                                                         "file:///"}),
                         test::caseNames());

// A shipped picture that is missing or unreadable: the line says so, the panel keeps its authored look
// and the consent flow goes on.
struct BadPicture {
    const char* name;
    const char* file;
    const char* content;  // null: the file is missing
    const char* error;    // what the line says after "filenotfound "
};

class ConsentBadPicture : public test::ConsentWorld, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(ConsentBadPicture, IsLoggedAndLeavesItsPanelAsAuthored) {
    const BadPicture& c = GetParam();
    // The file has to be spoiled or removed before start(), because the pictures are requested
    // from there on.
    if (c.content) {
        test::writeFile(gameFile(c.file), c.content);
    } else {
        std::filesystem::remove(gameFile(c.file));
    }
    start();
    runtime->step();

    const std::vector<std::string> lines = linesWith("filenotfound");
    ASSERT_EQ(lines.size(), 1u);
    // Only the beginning of the error is fixed. The file name is searched for separately, since it
    // may stand anywhere in the line.
    EXPECT_TRUE(lines[0].starts_with(std::string("filenotfound ") + c.error)) << lines[0];
    EXPECT_NE(lines[0].find(c.file), std::string::npos) << lines[0];
    // Any file other than ConsentS1.jpg is taken to belong to the splash. A row for the ticked
    // page's picture would need its own panel here.
    eng::Object* panel = std::string(c.file) == "ConsentS1.jpg" ? untickedPage() : splash();
    EXPECT_FALSE(imageOf(panel).sprite);
    EXPECT_FALSE(imageOf(panel).enabled());
    // The unticked page appears when its own picture has loaded. With a bad ConsentS1.jpg it
    // therefore stays hidden, while a missing splash picture does not affect it.
    EXPECT_EQ(untickedPage()->activeSelf(), std::string(c.file) != "ConsentS1.jpg")
        << "only the unticked page's own picture shows it";

    // OK is pressed even where its page never appeared, to show that a bad picture cannot block
    // the way to the menu.
    controller->On_consentokbutton();
    EXPECT_EQ(storedConsent(), 1);
    runtime->step(kSplashFrames + 1);
    EXPECT_EQ(sceneIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, ConsentBadPicture,
                         ::testing::Values(BadPicture{"missing unticked page", "ConsentS1.jpg", nullptr, "Cannot read"},
                                           BadPicture{"unticked page not a picture", "ConsentS1.jpg",
                                                      "<html>not here</html>", "/"},
                                           BadPicture{"missing splash", "UserSplash.jpg", nullptr, "Cannot read"}),
                         test::caseNames());

TEST_F(ConsentFirstRun, WithoutAnAdFacadeTheSplashLogsTheMissingBannerAndStillLeads) {
    // Must be set before start(), which builds the scene according to it.
    withAdFacade = false;
    start(1);
    EXPECT_EQ(linesWith("no ad facade").size(), 1u);
    runtime->step(kSplashFrames + 1);
    EXPECT_EQ(sceneIndex(), 1);
}

}  // namespace
