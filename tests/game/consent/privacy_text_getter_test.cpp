/*
 * Asks a PrivacyTextGetter once for its content and checks the paths it built, the deciphered text
 * in the static privacy_Content and the sprite it put on the loading panel. load() does the whole
 * sequence of run, scene, request and one more frame, so a case that spoils the packaged files
 * must do so before calling it. Every case runs on Android and on Desktop.
 */
#include "game/consent/privacy_text_getter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "consent_world.h"
#include "engine/ui/sprite.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace {

struct GetterCase {
    const char* name;
    eng::Platform platform;
    const char* imagePrefix;
};

// A loading panel with the getter, asked for the text the way a scene's control would.
class PrivacyTextGetterLoad : public test::ConsentWorld, public ::testing::WithParamInterface<GetterCase> {
protected:
    /// A run whose getter is asked once, with `contentBefore` already in `privacy_Content`.
    void load(const std::string& contentBefore = {}) {
        begin(GetParam().platform);
        // Set after begin(), which resets the statics on its way.
        PrivacyTextGetter::privacy_Content = contentBefore;
        runtime->device().prefs().setString("GameId", "vorn17/");
        runtime->scenes().addScene("Loading", [this](eng::Scene& s) {
            eng::Object* panel = picturePanel(s, nullptr, "loadingsplash", true);
            getter = s.createObject("getter")->addComponent<PrivacyTextGetter>();
            getter->G_loadingsplash = panel;
        });
        runtime->scenes().loadScene("Loading");
        // The scene's builder runs in this frame, and getter is null until it has.
        runtime->step();
        getter->onloadprivacycontent();
        runtime->step();
    }

    PrivacyTextGetter* getter = nullptr;
};

TEST_P(PrivacyTextGetterLoad, DeciphersTheTextAndPutsTheSplashOnItsPanel) {
    load();
    const std::string folder = assets.path().string() + "/vorn17/";
    EXPECT_EQ(getter->filePath, folder + "UserContent.txt");
    EXPECT_EQ(getter->imagePath, GetParam().imagePrefix + folder + "UserSplash.jpg");
    EXPECT_EQ(PrivacyTextGetter::privacy_Content, test::readFile(test::privacyNoticeSource()));
    const eng::Image& image = imageOf(getter->G_loadingsplash);
    // Stops the case here if there is no sprite, since its rect() is read through the pointer
    // below.
    ASSERT_TRUE(getter->tempaddsprite);
    EXPECT_EQ(image.sprite, getter->tempaddsprite);
    // picturePanel() makes the image disabled, so the getter must have switched it on.
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(getter->tempaddsprite->rect(), (eng::Rect{0, 0, 1280, 720}));
}

TEST_P(PrivacyTextGetterLoad, WithTheFilesGoneLogsEachAndKeepsWhatItHad) {
    std::filesystem::remove(gameFile("UserContent.txt"));
    std::filesystem::remove(gameFile("UserSplash.jpg"));
    load("kept");
    // One line is for the text and one for the picture: the first failure does not stop the second
    // load.
    EXPECT_EQ(linesWith("filenotfound").size(), 2u) << ::testing::PrintToString(log->texts());
    EXPECT_EQ(PrivacyTextGetter::privacy_Content, "kept");
    EXPECT_FALSE(getter->tempaddsprite);
    EXPECT_FALSE(imageOf(getter->G_loadingsplash).sprite);
}

INSTANTIATE_TEST_SUITE_P(Platforms, PrivacyTextGetterLoad,
                         ::testing::Values(GetterCase{"android", eng::Platform::Android, ""},
                                           GetterCase{"other platforms", eng::Platform::Desktop, "file:///"}),
                         test::caseNames());

}  // namespace
