/*
 * Drives the settings reader from strings and from files in a temporary folder. Parsing is checked
 * for the values it yields, for skipping bad lines with a numbered warning, and for keeping the
 * pass phrase out of those warnings. Loading is checked for its search order: a chosen file, then
 * the data folder, then the packaged assets. A LogCapture stands beside each log, because what is
 * reported, or left unreported, is part of the behaviour tested.
 */
#include "engine/device/app_settings.h"

#include <gtest/gtest.h>

#include "engine/device/log.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

// Sixteen letters and digits, the shape that parsing accepts without a warning; EveryKeyIsRead
// depends on that when it expects an empty log.
constexpr const char* kPassPhrase = "Q7eU0lE0fC5fW4sP";

// Holds one valid value per setting, along with harmless oddities: a comment line, blank lines,
// uneven spacing around "=" and a list that ends in a comma. The raw string is split so that the
// pass phrase constant can be joined in.
const std::string kFullFile = std::string(R"(# sample
[app]
product_name = Robot Car City
package_name = org.vorn17.game

[feedback]
email = feedback@vorn17.example

[cipher]
pass_phrase = )") + kPassPhrase + R"(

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

class AppSettingsTest : public ::testing::Test {
protected:
    // Looks for a part of a line, so a check that something is absent also catches it in the
    // middle of a longer message.
    bool logMentions(const std::string& text) const {
        for (const eng::LogLine& l : capture.lines())
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }

    test::TempDir dir;
    // Declared before the capture, which is attached to it and must be destroyed first.
    eng::Log log;
    eng::LogCapture capture{log};
};

TEST_F(AppSettingsTest, EveryKeyIsRead) {
    const eng::AppSettings s = eng::AppSettings::parse(kFullFile, "vorn17.ini", log);
    EXPECT_EQ(s.productName, "Robot Car City");
    EXPECT_EQ(s.packageName, "org.vorn17.game");
    EXPECT_EQ(s.feedbackEmail, "feedback@vorn17.example");
    EXPECT_EQ(s.cipherPassPhrase.reveal(), kPassPhrase);
    EXPECT_EQ(s.promoAccountUrl, "http://127.0.0.1:8517/account.xml");
    EXPECT_EQ(s.promoGlobalUrl, "http://127.0.0.1:8517/global.xml");
    EXPECT_EQ(s.probeUrl, "http://127.0.0.1:8517/");
    EXPECT_EQ(s.reachability, eng::NetworkReachability::NotReachable);
    // The comma at the end of the list adds no empty third entry, and the spaces around the names
    // are dropped.
    EXPECT_EQ(s.installedPackages, (std::vector<std::string>{"org.vorn17.other", "org.vorn17.third"}));
    EXPECT_FALSE(s.messagingAvailable);
    // An unknown key or a refused value would have logged a line, so an empty log shows that the
    // whole sample was understood.
    EXPECT_TRUE(capture.lines().empty()) << testing::PrintToString(capture.texts());
}

TEST_F(AppSettingsTest, BadLinesAreLoggedWithTheirNumberAndSkipped) {
    const std::string text =
        "[app]\n"
        "product_name = Kept\n"
        "this line has no equals sign\n"
        "colour = blue\n"
        "[network\n"
        "[network]\n"
        "reachability = sometimes\n"
        "[messaging]\n"
        "available = maybe\n";
    const eng::AppSettings s = eng::AppSettings::parse(text, "my.ini", log);
    EXPECT_EQ(s.productName, "Kept");
    // A refused value leaves the setting at its default: no reachability, and messaging available.
    EXPECT_EQ(s.reachability, std::nullopt);
    EXPECT_TRUE(s.messagingAvailable);
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{
                                   "my.ini:3: expected \"key = value\"; line skipped",
                                   "my.ini:4: unknown setting app.colour; line skipped",
                                   "my.ini:5: a section name needs a closing \"]\"; line skipped",
                                   "my.ini:7: network.reachability must be auto, offline, carrier or lan; line skipped",
                                   "my.ini:9: messaging.available must be true or false; line skipped",
                               }));
}

TEST_F(AppSettingsTest, ThePassPhraseNeverReachesTheLog) {
    // A pass phrase of the wrong shape is still used, and the warning says so without showing it.
    const std::string text = "[cipher]\npass_phrase = short-" + std::string(kPassPhrase) +
                             "\n[Cipher]\npass_phrase = " + kPassPhrase + "\n" + kPassPhrase + "\n";
    const eng::AppSettings s = eng::AppSettings::parse(text, "vorn17.ini", log);
    // The later pass_phrase under [Cipher] does not replace this one, because section names are
    // matched with their case.
    EXPECT_EQ(s.cipherPassPhrase.reveal(), "short-" + std::string(kPassPhrase));
    EXPECT_TRUE(logMentions("vorn17.ini:2: cipher.pass_phrase should be 16 letters and digits"));
    EXPECT_EQ(capture.lines().size(), 3u);
    EXPECT_FALSE(logMentions(kPassPhrase));
}

TEST_F(AppSettingsTest, TheFirstFileFoundWins) {
    const auto config = dir / "chosen.ini";
    const auto data = dir / "data";
    const auto assets = dir / "assets";
    // Each file holds a different name, so the value read back tells which file was used.
    test::writeFile(config, "[app]\nproduct_name = from config\n");
    test::writeFile(data / "vorn17.ini", "[app]\nproduct_name = from data\n");
    test::writeFile(assets / "vorn17.ini", "[app]\nproduct_name = from assets\n");

    EXPECT_EQ(eng::AppSettings::load(config, data, assets, log).productName, "from config");
    // An empty path means that no file was chosen, which is not an error, so the search starts at
    // the data folder.
    EXPECT_EQ(eng::AppSettings::load({}, data, assets, log).productName, "from data");
    std::filesystem::remove(data / "vorn17.ini");
    const eng::AppSettings packaged = eng::AppSettings::load({}, data, assets, log);
    EXPECT_EQ(packaged.productName, "from assets");
    EXPECT_EQ(packaged.source, assets / "vorn17.ini");
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(AppSettingsTest, AMissingConfigFileIsAnErrorAndTheSearchGoesOn) {
    test::writeFile(dir / "assets/vorn17.ini", "[app]\nproduct_name = from assets\n");
    // A file that was asked for by name and cannot be read is reported, unlike a data folder that
    // merely has no settings file.
    const auto s = eng::AppSettings::load(dir / "nope.ini", dir / "data", dir / "assets", log);
    EXPECT_EQ(s.productName, "from assets");
    EXPECT_TRUE(capture.contains("Cannot read the settings file " + (dir / "nope.ini").string() +
                                 " (No such file or directory)"));
}

TEST_F(AppSettingsTest, NoFileAtAllGivesTheDefaults) {
    const auto s = eng::AppSettings::load({}, dir / "data", dir / "assets", log);
    EXPECT_TRUE(s.source.empty());
    EXPECT_EQ(s.productName, "");
    EXPECT_TRUE(s.cipherPassPhrase.empty());
    EXPECT_TRUE(s.messagingAvailable);
    // Checked with ASSERT because the next line reads element 0.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, eng::LogLevel::Warning);
}

TEST(ShippedSettings, TheSampleFileReadsCleanly) {
    eng::Log log;
    eng::LogCapture capture(log);
    // Climbs three folders from this source file to the one that holds both tests and assets, so
    // the test needs the source tree at the path it was compiled from. Normalising removes the
    // ".." parts, which lets the path compare equal to s.source.
    const auto assets = (std::filesystem::path(__FILE__).parent_path() / "../../../assets").lexically_normal();
    // The data folder does not exist, so no local settings file can take the place of the packaged
    // one.
    const auto s = eng::AppSettings::load({}, "/nonexistent", assets, log);
    EXPECT_EQ(s.source, assets / "vorn17.ini");
    EXPECT_TRUE(capture.lines().empty()) << testing::PrintToString(capture.texts());
    EXPECT_FALSE(s.productName.empty());
    EXPECT_FALSE(s.packageName.empty());
    EXPECT_EQ(s.cipherPassPhrase.reveal().size(), 16u);
    EXPECT_FALSE(s.promoAccountUrl.empty());
    EXPECT_FALSE(s.promoGlobalUrl.empty());
}

}  // namespace
}  // namespace eng
