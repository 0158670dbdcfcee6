/*
 * Loads the first scene or the plain "Menu" scene against a copy of the packaged files, then
 * checks what the privacy label shows, what stays in the statics of Privacy_PolicyUIText, and how
 * many requests and log lines it took. start() loads the first scene and runs one frame, while
 * begin() only builds the runtime, so a case that uses begin() stores GameId and loads a scene
 * itself. The loaded text outlives a scene but not a run: end() resets the statics, and the next
 * begin() starts with nothing in memory.
 */
#include "game/consent/privacy_policy_ui_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "consent_world.h"
#include "game/ads/string_cipher.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace {

using PrivacyText = test::ConsentWorld;

TEST_F(PrivacyText, TheShippedFileDeciphersToTheNoticeItIsMadeFromAndFillsTheFirstScenesLabel) {
    start();
    runtime->step();
    const std::string notice = test::readFile(test::privacyNoticeSource());
    // An empty notice would equal an empty result and an empty label, and the comparisons below
    // would then prove nothing.
    ASSERT_FALSE(notice.empty());
    EXPECT_EQ(Privacy_PolicyUIText::result, notice);
    EXPECT_EQ(privacyLabelText(), notice);
    EXPECT_TRUE(Privacy_PolicyUIText::check);
    EXPECT_EQ(runtime->activeScene()->find("privacy")->getComponent<Privacy_PolicyUIText>()->filePath,
              gameFile("UserContent.txt").string());
}

TEST_F(PrivacyText, IsNotLoadedInTheFirstSceneOnceConsentIsGiven) {
    // The value is stored before the scene loads, so the label already finds consent given in its
    // first frame. It is the same 1 that On_consentokbutton stores.
    start(1);
    runtime->step();
    EXPECT_EQ(requestsFor("UserContent.txt"), 0);
    EXPECT_FALSE(Privacy_PolicyUIText::check);
    EXPECT_EQ(privacyLabelText(), test::kAuthoredLabel);
}

TEST_F(PrivacyText, IsReadOnceARunAndShownFromMemoryInLaterScenes) {
    begin();
    runtime->device().prefs().setString("GameId", gameid);  // as the first scene leaves it
    runtime->scenes().loadScene("Menu");
    runtime->step(2);
    const std::string notice = privacyLabelText();
    ASSERT_EQ(notice, test::readFile(test::privacyNoticeSource()));
    // With the file gone, memory is the only place the second Menu can get the text from; another
    // read would show up as a filenotfound line.
    std::filesystem::remove(gameFile("UserContent.txt"));

    runtime->scenes().loadScene("Menu");
    runtime->step();
    EXPECT_EQ(privacyLabelText(), notice) << "filled in the scene's first frame, from memory";
    runtime->step(2);
    EXPECT_EQ(requestsFor("UserContent.txt"), 1);
    EXPECT_TRUE(linesWith("filenotfound").empty());

    end();  // the next run of the program reads it again, and finds it gone
    // GameId is not stored again, because the new runtime opens the same data folder, where the
    // first run left it.
    begin();
    runtime->scenes().loadScene("Menu");
    runtime->step(2);
    EXPECT_EQ(linesWith("filenotfound").size(), 1u);
    EXPECT_EQ(privacyLabelText(), test::kAuthoredLabel);
}

TEST_F(PrivacyText, ASceneThatEndsBeforeItsTextArrivesLeavesTheLoadToTheNext) {
    start();  // on Android the text is requested, and arrives in the next frame's routines
    runtime->scenes().loadScene("Menu");
    runtime->step(2);
    EXPECT_EQ(privacyLabelText(), test::readFile(test::privacyNoticeSource()));
    // One request comes from the first scene, whose label was gone before the text could be used,
    // and one from Menu.
    EXPECT_EQ(requestsFor("UserContent.txt"), 2);
}

TEST_F(PrivacyText, AFileThatCannotBeReadIsStillOnlyAskedForOnceARun) {
    begin();
    runtime->device().prefs().setString("GameId", gameid);
    std::filesystem::remove(gameFile("UserContent.txt"));
    runtime->scenes().loadScene("Menu");
    runtime->step(2);
    runtime->scenes().loadScene("Menu");
    runtime->step(2);
    // A failed read uses up the run's one attempt: the second Menu adds neither a request nor a
    // log line.
    EXPECT_EQ(requestsFor("UserContent.txt"), 1);
    EXPECT_EQ(linesWith("filenotfound").size(), 1u);
}

// A privacy file that is missing or does not decipher, on either platform's way of reading it.
struct BadText {
    const char* name;
    eng::Platform platform;
    bool missing;          // else there, but not the game's cipher text
    const char* expected;  // the one line logged
};

class PrivacyTextFault : public test::ConsentWorld, public ::testing::WithParamInterface<BadText> {};

TEST_P(PrivacyTextFault, WritesOneLineShowsNoCipherTextAndLeavesTheConsentFlowWorking) {
    const BadText& c = GetParam();
    if (c.missing) {
        std::filesystem::remove(gameFile("UserContent.txt"));
    } else {
        // The text is enciphered by the game's own cipher but under a pass phrase other than
        // kSamplePassPhrase, so reading the file succeeds and the fault appears only at
        // deciphering.
        test::writeFile(gameFile("UserContent.txt"),
                        EncryptStringSample::StringCipher::Encrypt("text", "WrongPass1234567"));
    }
    start(std::nullopt, c.platform);
    runtime->step();

    EXPECT_EQ(linesWith(c.expected).size(), 1u) << ::testing::PrintToString(log->texts());
    EXPECT_EQ(Privacy_PolicyUIText::result, "");
    EXPECT_EQ(privacyLabelText(), c.missing ? test::kAuthoredLabel : "") << "what it showed stays, or nothing";
    EXPECT_TRUE(untickedPage()->activeSelf());
    // storedConsent() gives -1 when nothing is stored, so the 1 expected below can only come from
    // these two presses.
    controller->On_tickbutton();
    controller->On_consentokbutton();
    EXPECT_EQ(storedConsent(), 1);
}

// Both faults run on both platforms, and each must log the same words on either one.
INSTANTIATE_TEST_SUITE_P(
    Faults, PrivacyTextFault,
    ::testing::Values(BadText{"missing on android", eng::Platform::Android, true, "filenotfound Cannot read"},
                      BadText{"missing elsewhere", eng::Platform::Desktop, true, "filenotfound Cannot read"},
                      BadText{"other pass phrase on android", eng::Platform::Android, false, "does not decipher"},
                      BadText{"other pass phrase elsewhere", eng::Platform::Desktop, false, "does not decipher"}),
    test::caseNames());

TEST_F(PrivacyText, AFolderWhereTheFileShouldBeIsLoggedOnOtherPlatforms) {
    std::filesystem::remove(gameFile("UserContent.txt"));
    std::filesystem::create_directory(gameFile("UserContent.txt"));
    // No further step follows, because off Android the read has already failed by the end of the
    // first frame.
    start(std::nullopt, eng::Platform::Desktop);
    EXPECT_EQ(linesWith("filenotfound").size(), 1u);
    EXPECT_EQ(privacyLabelText(), test::kAuthoredLabel);
}

}  // namespace
