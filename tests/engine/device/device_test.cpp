#include "engine/device/device.h"

#include <gtest/gtest.h>

#include "engine/device/log.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

constexpr const char* kPassPhrase = "Z3kP9wQ2hN6tY1cR";

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(dir / "assets/vorn17.ini", std::string("[app]\nproduct_name = Test Game\n"
                                                               "package_name = org.vorn17.test\n"
                                                               "[cipher]\npass_phrase = ") +
                                                       kPassPhrase +
                                                       "\n[network]\nreachability = lan\n"
                                                       "[android]\ninstalled_packages = org.vorn17.other\n");
        test::writeFile(dir / "assets/game1/UserDetails.xml", "<root/>");
    }
    eng::DeviceOptions options(bool offline = false) const {
        eng::DeviceOptions o;
        o.dataDir = dir / "data";
        o.assetsDir = dir / "assets";
        o.headless = true;
        o.offline = offline;
        return o;
    }

    test::TempDir dir;
    eng::Log log;
};

TEST_F(DeviceTest, WiresTheServicesFromTheFoldersAndTheSettingsFile) {
    eng::Device device(options(), log);
    EXPECT_EQ(device.settings().source, dir / "assets/vorn17.ini");
    EXPECT_EQ(device.app().identifier(), "org.vorn17.test");
    EXPECT_EQ(device.app().platform(), eng::Platform::Android);
    EXPECT_EQ(device.app().internetReachability(), eng::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(device.packageManager().getPackageInfo("org.vorn17.other", 0).has_value());
    EXPECT_EQ(device.prefs().file(), dir / "data/prefs.sqlite");
    EXPECT_TRUE(device.links().headless());

    auto request = device.requests().get("game1/UserDetails.xml");
    device.pump();
    EXPECT_EQ(request->text(), "<root/>");
}

TEST_F(DeviceTest, OfflineOutranksTheSettingsFile) {
    eng::Device device(options(true), log);
    EXPECT_EQ(device.app().internetReachability(), eng::NetworkReachability::NotReachable);
}

TEST_F(DeviceTest, StoredSettingsAndTheLogLiveInTheDataFolder) {
    {
        eng::Device device(options(), log);
        device.prefs().setInt("LevelOpen", 2);
        log.info("a line for the file");
    }
    EXPECT_NE(test::readFile(dir / "data/vorn17.log").find("[info] a line for the file"), std::string::npos);
    eng::Device again(options(), log);
    EXPECT_EQ(again.prefs().getInt("LevelOpen"), 2);
    EXPECT_TRUE(std::filesystem::exists(dir / "data/vorn17.1.log"));
}

TEST_F(DeviceTest, ThePassPhraseIsInNoLogLine) {
    // A doubtful pass phrase and a stray copy of it make the settings reader talk about both lines.
    test::writeFile(dir / "data/vorn17.ini",
                    std::string("[cipher]\npass_phrase = ") + kPassPhrase + "!\n" + kPassPhrase + "\n");
    eng::LogCapture capture(log);
    {
        eng::Device device(options(), log);
        EXPECT_EQ(device.settings().cipherPassPhrase.reveal(), std::string(kPassPhrase) + "!");
    }
    EXPECT_EQ(capture.lines().size(), 2u);
    for (const std::string& text : capture.texts()) EXPECT_EQ(text.find(kPassPhrase), std::string::npos) << text;
    EXPECT_EQ(test::readFile(dir / "data/vorn17.log").find(kPassPhrase), std::string::npos);
}

TEST_F(DeviceTest, TheFeedbackMailReachesTheLinkOpener) {
    eng::Device device(options(), log);
    std::vector<std::string> links;
    const eng::Connection linksOpened = device.links().opened().connect([&](const std::string& url) { links.push_back(url); });
    device.feedbackMailPlugin().instance().sendEmail("Test Game", "org.vorn17.test", "1.0", "a@vorn17.example");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_TRUE(links[0].starts_with("mailto:a@vorn17.example?subject=Test%20Game")) << links[0];
}

}  // namespace
}  // namespace eng
