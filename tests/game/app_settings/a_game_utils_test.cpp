/*
 * Follows the game's settings from a settings file through a headless device into the static
 * fields of AGameUtils, and from there into the store links and the feedback mail. The fixture
 * writes the file, opens the device and records the links and mails that come out, so a test can
 * compare them exactly. AGameUtils acts only after use() has been given a device. The refusal
 * tests cover a call before that, after a reset and after the device is gone.
 */
#include "game/app_settings/a_game_utils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "game/app_settings/game_settings.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace {

// Kept in one place because the settings text, the check of the revealed value and the search
// through the log lines must all use the same string.
constexpr const char* kPassPhrase = "Q7mC6fV3jH6oX7vJ";

const std::string kSettings = std::string(
                                  "[app]\nproduct_name = Robot Car City\npackage_name = org.vorn17.test\n"
                                  "[feedback]\nemail = feedback@vorn17.example\n"
                                  "[cipher]\npass_phrase = ") +
                              kPassPhrase + "\n";

// A headless device whose settings file is the given text, read with the game's keys as a run reads it, with
// every opened link and mail call kept.
class AGameUtilsTest : public ::testing::Test {
protected:
    void TearDown() override { eng::resetStatics(); }

    // The file has to be written before the device is built, because the device reads its settings
    // while opening. Making the device alone does not put it in use: each test decides whether to
    // pass the returned reference to AGameUtils::use. The fixture keeps ownership of the device.
    eng::Device& makeDevice(const std::string& settings = kSettings) {
        test::writeFile(dir / "data/vorn17.ini", settings);
        eng::DeviceOptions options;
        options.dataDir = dir / "data";
        options.assetsDir = dir / "assets";
        options.headless = true;
        options.logToFile = false;
        options.settingsReaders.push_back(gameSettings.reader());
        device = std::make_unique<eng::Device>(std::move(options), log);
        // This works only after the device is built, since the reader passed in the options fills
        // gameSettings during that construction. If the file names no package, the identifier is
        // set to an empty string.
        device->app().setIdentifier(gameSettings.packageName);
        linksOpened = device->links().opened().connect([this](const std::string& url) { opened.push_back(url); });
        mailsSent = device->feedbackMailPlugin().instance().sent().connect(
            [this](const eng::FeedbackMail& mail) { mails.push_back(mail); });
        return *device;
    }

    // Members are destroyed from the bottom up: the connections go first, then the lists their
    // callbacks append to, then the device. The log and its capture outlive the device that was
    // given the log.
    test::TempDir dir;
    eng::Log log;
    eng::LogCapture captured{log};
    game::GameSettings gameSettings;
    std::unique_ptr<eng::Device> device;
    std::vector<std::string> opened;
    std::vector<eng::FeedbackMail> mails;
    eng::Connection linksOpened, mailsSent;
};

TEST_F(AGameUtilsTest, UseFillsTheSettingsFromTheSettingsFileAndThePlatform) {
    AGameUtils::use(makeDevice(), gameSettings);

    EXPECT_TRUE(AGameUtils::inUse());
    EXPECT_EQ(AGameUtils::PRODUCT_NAME, "Robot Car City");
    EXPECT_EQ(AGameUtils::PACKAGE_NAME, device->app().identifier());
    // The comparison with the device's identifier would also hold if both were empty, so the
    // literal text is checked as well.
    EXPECT_EQ(AGameUtils::PACKAGE_NAME, "org.vorn17.test");
    EXPECT_EQ(AGameUtils::EMAIL_VERSION, "1.0");
    EXPECT_EQ(AGameUtils::EMAIL_ID, "feedback@vorn17.example");
    EXPECT_EQ(AGameUtils::Cipher_Passwords.reveal(), kPassPhrase);
    EXPECT_EQ(AGameUtils::MORE_APPS_DN, "") << "only the promotion client sets the developer name";
    // Loading the settings must not write the pass phrase to the log, so each captured line is
    // searched for it.
    for (const std::string& line : captured.texts()) {
        EXPECT_EQ(line.find(kPassPhrase), std::string::npos) << line;
    }
}

// Only the feedback address is in the file. Missing keys become empty strings and do not stop
// use(), but the missing pass phrase gets its own log line because other features depend on it.
TEST_F(AGameUtilsTest, SettingsLeftOutOfTheFileAreEmptyAndTheMissingPassPhraseIsLogged) {
    AGameUtils::use(makeDevice("[feedback]\nemail = feedback@vorn17.example\n"), gameSettings);

    EXPECT_EQ(AGameUtils::PRODUCT_NAME, "");
    EXPECT_EQ(AGameUtils::PACKAGE_NAME, "") << "the platform reports no identifier";
    EXPECT_EQ(AGameUtils::EMAIL_ID, "feedback@vorn17.example");
    EXPECT_TRUE(AGameUtils::Cipher_Passwords.empty());
    EXPECT_TRUE(
        captured.contains("No cipher pass phrase in the settings file ([cipher] pass_phrase): the packaged "
                          "SDK documents and the promo server's answers cannot be read"));

    AGameUtils::rateUsLink();
    // An empty package name does not block the link. It is opened with nothing after "id=".
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id="});
}

TEST_F(AGameUtilsTest, OnceItsRunIsOverTheLinksAreRefusedInsteadOfReachingAGoneDevice) {
    AGameUtils::use(makeDevice(), gameSettings);
    // The device is destroyed without telling AGameUtils, whose static state was set up with it.
    // Both calls must notice this and refuse, and the two stderr lines must appear in call order.
    device.reset();
    EXPECT_FALSE(AGameUtils::inUse());
    ::testing::internal::CaptureStderr();
    AGameUtils::rateUsLink();
    AGameUtils::SendFeedbackMail();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "AGameUtils::rateUsLink called with no device in use (AGameUtils::use hands one over); ignored\n"
              "AGameUtils::SendFeedbackMail called with no device in use (AGameUtils::use hands one over); "
              "ignored\n");
}

struct LinkCase {
    const char* name;
    std::function<void()> action;
    std::string developerName;  // MORE_APPS_DN before the action
    std::string expected;
};

// Each row runs one link call and compares the complete list of opened links, so a second link or
// a stray mail fails the test too.
class StoreLinkTest : public AGameUtilsTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(StoreLinkTest, OpensExactlyThisLink) {
    AGameUtils::use(makeDevice(), gameSettings);
    // The name is set by hand after use(), because the settings file does not supply it.
    AGameUtils::MORE_APPS_DN = GetParam().developerName;

    GetParam().action();

    EXPECT_EQ(opened, std::vector<std::string>{GetParam().expected});
    EXPECT_TRUE(mails.empty());
}

// Only the developer name is escaped, while the "pub:" before it stays as it is. "Quorel Games &
// Co" becomes "Quorel%20Games%20%26%20Co", so the ampersand cannot end the query value. An unknown
// developer still opens a search with an empty name.
INSTANTIATE_TEST_SUITE_P(
    AGameUtils, StoreLinkTest,
    ::testing::Values(
        LinkCase{"RateUs", AGameUtils::rateUsLink, "", "market://details?id=org.vorn17.test"},
        LinkCase{"RateUsIgnoresTheDeveloper", AGameUtils::rateUsLink, "Quorel", "market://details?id=org.vorn17.test"},
        LinkCase{"MoreAppsBeforeTheDeveloperIsKnown", AGameUtils::moreAppsLink, "", "market://search?q=pub:"},
        LinkCase{"MoreApps", AGameUtils::moreAppsLink, "QuorelGames", "market://search?q=pub:QuorelGames"},
        LinkCase{"MoreAppsNameWithSpacesAndAmpersand", AGameUtils::moreAppsLink, "Quorel Games & Co",
                 "market://search?q=pub:Quorel%20Games%20%26%20Co"}),
    test::caseNames());

// Building the link text needs no device, so this test runs without the fixture. In "a&referrer=x"
// the "&" becomes %26 and the "=" becomes %3D, which keeps the whole text inside the id value.
// Dots and underscores of an ordinary package name pass unchanged.
TEST(AGameUtilsLinks, APackageNameFromOutsideCannotAddQueryKeys) {
    EXPECT_EQ(AGameUtils::storePageLink("com.maker.game_two"), "market://details?id=com.maker.game_two");
    EXPECT_EQ(AGameUtils::storePageLink("a&referrer=x"), "market://details?id=a%26referrer%3Dx");
    EXPECT_EQ(AGameUtils::storePageLink(""), "market://details?id=");
}

// Four different strings are used, so two swapped arguments would show. The version is not in the
// settings file: "1.0" is the default of the static field.
TEST_F(AGameUtilsTest, FeedbackMailPassesTheFourStringsInOrder) {
    AGameUtils::use(makeDevice(), gameSettings);

    AGameUtils::SendFeedbackMail();

    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].productName, "Robot Car City");
    EXPECT_EQ(mails[0].packageName, "org.vorn17.test");
    EXPECT_EQ(mails[0].emailVersion, "1.0");
    EXPECT_EQ(mails[0].emailId, "feedback@vorn17.example");
}

TEST_F(AGameUtilsTest, ResetPutsEverySettingBackAndForgetsTheDevice) {
    AGameUtils::use(makeDevice(), gameSettings);
    // Both fields are moved away from their defaults so that the reset has something to undo. The
    // version must return to "1.0", while the developer name returns to empty.
    AGameUtils::MORE_APPS_DN = "QuorelGames";
    AGameUtils::EMAIL_VERSION = "2.0";

    eng::resetStatics();

    EXPECT_FALSE(AGameUtils::inUse());
    EXPECT_EQ(AGameUtils::PRODUCT_NAME, "");
    EXPECT_EQ(AGameUtils::PACKAGE_NAME, "");
    EXPECT_EQ(AGameUtils::EMAIL_VERSION, "1.0");
    EXPECT_TRUE(AGameUtils::Cipher_Passwords.empty());
    EXPECT_EQ(AGameUtils::EMAIL_ID, "");
    EXPECT_EQ(AGameUtils::MORE_APPS_DN, "");

    ::testing::internal::CaptureStderr();
    // The device still exists here, so an opened link would be recorded. The refusal is captured
    // only to keep it out of the test output, as its wording is checked elsewhere.
    AGameUtils::rateUsLink();
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(opened.empty()) << "the forgotten device is not used";
}

// The name serves twice, as the test's name and as the method name in the expected refusal, so it
// must be spelled exactly like the method.
struct RefusalCase {
    const char* name;
    std::function<void()> action;
};

class BeforeUseTest : public AGameUtilsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BeforeUseTest, IsRefusedWithALineAndDoesNothing) {
    makeDevice();  // exists, but was never handed over

    ::testing::internal::CaptureStderr();
    GetParam().action();
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(err, std::string("AGameUtils::") + GetParam().name +
                       " called with no device in use (AGameUtils::use hands one over); ignored\n");
    // Links and mails are recorded from the moment makeDevice returns, so empty lists show that
    // the refused call did not reach the device.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(mails.empty());
}

INSTANTIATE_TEST_SUITE_P(AGameUtils, BeforeUseTest,
                         ::testing::Values(RefusalCase{"rateUsLink", AGameUtils::rateUsLink},
                                           RefusalCase{"moreAppsLink", AGameUtils::moreAppsLink},
                                           RefusalCase{"SendFeedbackMail", AGameUtils::SendFeedbackMail}),
                         test::caseNames());

}  // namespace
