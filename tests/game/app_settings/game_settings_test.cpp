/*
 * Reads settings text with the device's reader and the game's reader together and checks where
 * each key ends up. Some tests parse a string directly, others go through the file search or open
 * a whole device. The pass phrase gets most of the attention: it must be stored as written, yet
 * appear in no log line and not in the log file. The last test loads the sample file in the assets
 * folder and expects nothing to be logged.
 */
#include "game/app_settings/game_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/device/device_settings.h"
#include "engine/device/log.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kPassPhrase = "Q7eU0lE0fC5fW4sP";

// Besides one value for each key, the text holds a comment line, blank lines, extra blanks before
// an equals sign and a list that ends in a comma. None of these may cause a log line.
const std::string kFullFile = std::string(R"(# sample
[app]
product_name = Robot Car City
package_name = org.vorn17.game

[feedback]
email = feedback@vorn17.example

[cipher]
pass_phrase = )") + kPassPhrase +
                              R"(

[promo]
account_url = http://127.0.0.1:8517/account.xml
global_url  = http://127.0.0.1:8517/global.xml

[network]
probe_url = http://127.0.0.1:8517/
reachability = offline

[android]
installed_packages = org.vorn17.other, org.vorn17.third ,

[messaging]
available = false
)";

// The whole settings file as a run reads it: the device's keys and the game's, in one pass.
class GameSettingsTest : public ::testing::Test {
protected:
    // The readers fill the fixture's own device and game objects, so the tests look at those
    // members after parsing.
    std::vector<eng::settings_file::Reader> readers() { return {device.reader(), game.reader()}; }
    void parse(std::string_view text, std::string_view sourceName) {
        eng::settings_file::parse(text, sourceName, log, readers());
    }
    bool logMentions(const std::string& text) const {
        for (const eng::LogLine& l : capture.lines())
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }

    test::TempDir dir;
    eng::Log log;
    eng::LogCapture capture{log};
    eng::DeviceSettings device;
    game::GameSettings game;
};

TEST_F(GameSettingsTest, EveryKeyOfTheFileIsRead) {
    parse(kFullFile, "vorn17.ini");
    EXPECT_EQ(game.productName, "Robot Car City");
    EXPECT_EQ(game.packageName, "org.vorn17.game");
    EXPECT_EQ(game.feedbackEmail, "feedback@vorn17.example");
    EXPECT_EQ(game.cipherPassPhrase.reveal(), kPassPhrase);
    EXPECT_EQ(game.promoAccountUrl, "http://127.0.0.1:8517/account.xml");
    EXPECT_EQ(game.promoGlobalUrl, "http://127.0.0.1:8517/global.xml");
    EXPECT_EQ(device.probeUrl, "http://127.0.0.1:8517/");
    EXPECT_EQ(device.reachability, eng::NetworkReachability::NotReachable);
    // The blanks around the names are dropped, and the trailing comma adds no empty third entry.
    EXPECT_EQ(device.installedPackages, (std::vector<std::string>{"org.vorn17.other", "org.vorn17.third"}));
    EXPECT_FALSE(device.messagingAvailable);
    EXPECT_TRUE(capture.lines().empty()) << testing::PrintToString(capture.texts());
}

TEST_F(GameSettingsTest, ThePassPhraseNeverReachesTheLog) {
    // A pass phrase of the wrong shape is still used, and the warning says so without showing it.
    const std::string text = "[cipher]\npass_phrase = short-" + std::string(kPassPhrase) +
                             "\n[Cipher]\npass_phrase = " + kPassPhrase + "\n" + kPassPhrase + "\n";
    parse(text, "vorn17.ini");
    EXPECT_EQ(game.cipherPassPhrase.reveal(), "short-" + std::string(kPassPhrase));
    EXPECT_TRUE(logMentions("vorn17.ini:2: cipher.pass_phrase should be 16 letters and digits"));
    EXPECT_EQ(capture.lines().size(), 3u);
    EXPECT_FALSE(logMentions(kPassPhrase));
}

// Neither folder holds a settings file, so the search returns an empty path. That is not fatal:
// the keys keep their empty defaults and a single warning is logged.
TEST_F(GameSettingsTest, NoFileAtAllLeavesTheGamesKeysEmpty) {
    EXPECT_TRUE(eng::settings_file::load({}, dir / "data", dir / "assets", log, readers()).empty());
    EXPECT_EQ(game.productName, "");
    EXPECT_TRUE(game.cipherPassPhrase.empty());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, eng::LogLevel::Warning);
}

TEST_F(GameSettingsTest, ThePassPhraseIsInNoLogLineNorTheRunsLogFile) {
    // A doubtful pass phrase and a stray copy of it make the settings reader talk about both lines.
    test::writeFile(dir / "data/vorn17.ini",
                    std::string("[cipher]\npass_phrase = ") + kPassPhrase + "!\n" + kPassPhrase + "\n");
    // Logging to a file is not switched off here as it is in other tests, because the written log
    // file is part of what gets checked.
    eng::DeviceOptions options;
    options.dataDir = dir / "data";
    options.assetsDir = dir / "assets";
    options.headless = true;
    options.settingsReaders.push_back(game.reader());
    {
        // The inner block ends the device before its log file is read back below, so the file is
        // complete by then.
        eng::Device runDevice(std::move(options), log);
        EXPECT_EQ(game.cipherPassPhrase.reveal(), std::string(kPassPhrase) + "!");
    }
    EXPECT_EQ(capture.lines().size(), 2u);
    for (const std::string& text : capture.texts()) EXPECT_EQ(text.find(kPassPhrase), std::string::npos) << text;
    EXPECT_EQ(test::readFile(dir / "data/vorn17.log").find(kPassPhrase), std::string::npos);
}

TEST(ShippedSettings, TheSampleFileReadsCleanly) {
    eng::Log log;
    eng::LogCapture capture(log);
    eng::DeviceSettings device;
    game::GameSettings game;
    // Starting from this source file's folder, three steps up lead out of tests/game/app_settings
    // to the folder that holds assets.
    const auto assets = (std::filesystem::path(__FILE__).parent_path() / "../../../assets").lexically_normal();
    // The data folder does not exist, so the search has to fall through to the copy in the assets
    // folder.
    const auto source =
        eng::settings_file::load({}, "/nonexistent", assets, log, std::vector{device.reader(), game.reader()});
    EXPECT_EQ(source, assets / "vorn17.ini");
    EXPECT_TRUE(capture.lines().empty()) << testing::PrintToString(capture.texts());
    EXPECT_FALSE(game.productName.empty());
    EXPECT_FALSE(game.packageName.empty());
    // Only the length is fixed, not the text, so the sample values may change as long as the pass
    // phrase keeps its 16 characters.
    EXPECT_EQ(game.cipherPassPhrase.reveal().size(), 16u);
    EXPECT_FALSE(game.promoAccountUrl.empty());
    EXPECT_FALSE(game.promoGlobalUrl.empty());
}

}  // namespace
