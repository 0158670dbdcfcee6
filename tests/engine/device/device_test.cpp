/*
 * Builds whole devices over a temporary folder and checks that options, settings files and
 * services are joined correctly. SetUp provides packaged assets only, so a test that wants a
 * settings file in the data folder writes one before it makes the device, because settings are
 * read during construction. Results are then seen through the services: reachability, stored
 * preferences, file requests, the log file and opened links.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>

#include "engine/device/log.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(dir / "assets/vorn17.ini",
                        "[network]\nreachability = lan\n[android]\ninstalled_packages = org.vorn17.other\n");
        test::writeFile(dir / "assets/game1/UserDetails.xml", "<root/>");
    }
    // Both folders lie inside the temporary one, so no test touches real data. The headless flag
    // must reach the link opener, which the first test checks.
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
    EXPECT_EQ(device.app().platform(), eng::Platform::Android);
    EXPECT_EQ(device.app().internetReachability(), eng::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(device.packageManager().getPackageInfo("org.vorn17.other", 0).has_value());
    EXPECT_EQ(device.prefs().file(), dir / "data/prefs.sqlite");
    EXPECT_TRUE(device.links().headless());

    auto request = device.requests().get("game1/UserDetails.xml");
    // get() alone does not finish a request; the device's pump completes it, and only then is the
    // text there to read.
    device.pump();
    EXPECT_EQ(request->text(), "<root/>");
}

// The package name, owned above the device the way the game owns its keys.
struct PackageSettings {
    std::string name;
};

// Pairs a key's full name, section and all, with a function that stores its value. The function
// answers whether it took the value; this one accepts any text.
constexpr eng::settings_file::Key<PackageSettings> kPackageKeys[] = {
    {"app.package_name",
     [](PackageSettings& s, std::string_view v) {
         // Assigning the view to a std::string copies the characters, so the name stays valid once
         // the text it was read from is gone.
         s.name = v;
         return eng::settings_file::Take::Ok;
     },
     ""},
};

TEST_F(DeviceTest, TheKeysOfTheLayersAboveAreReadInTheSamePass) {
    test::writeFile(dir / "data/vorn17.ini",
                    "[app]\npackage_name = org.vorn17.test\ncolour = blue\n"
                    "[network]\nreachability = carrier\n");
    PackageSettings package;
    eng::DeviceOptions withPackage = options();
    // Has to be added before the device is made, since the constructor reads the file. The reader
    // fills package, which is therefore declared ahead of the device and outlives it.
    withPackage.settingsReaders.push_back(eng::settings_file::readerOf(package, kPackageKeys));
    eng::LogCapture capture(log);
    eng::Device device(std::move(withPackage), log);
    EXPECT_EQ(package.name, "org.vorn17.test");
    // The packaged file says lan, so carrier shows that the file in the data folder was the one
    // used.
    EXPECT_EQ(device.app().internetReachability(), eng::NetworkReachability::ReachableViaCarrierDataNetwork);
    std::vector<std::string> unknown;
    for (const std::string& text : capture.texts())
        if (text.find("unknown setting") != std::string::npos) unknown.push_back(text);
    EXPECT_EQ(unknown, std::vector<std::string>{(dir / "data/vorn17.ini").string() +
                                                ":3: unknown setting app.colour; line skipped"});
}

TEST_F(DeviceTest, OfflineOutranksTheSettingsFile) {
    // The packaged settings ask for lan, so NotReachable can only come from the option.
    eng::Device device(options(true), log);
    EXPECT_EQ(device.app().internetReachability(), eng::NetworkReachability::NotReachable);
}

TEST_F(DeviceTest, StoredSettingsAndTheLogLiveInTheDataFolder) {
    {
        // The block ends the first device before its log file is read and before a second device
        // opens the same folder.
        eng::Device device(options(), log);
        device.prefs().setInt("LevelOpen", 2);
        log.info("a line for the file");
    }
    EXPECT_NE(test::readFile(dir / "data/vorn17.log").find("[info] a line for the file"), std::string::npos);
    // Starting again on the same folder keeps the stored value and moves the earlier log aside as
    // vorn17.1.log.
    eng::Device again(options(), log);
    EXPECT_EQ(again.prefs().getInt("LevelOpen"), 2);
    EXPECT_TRUE(std::filesystem::exists(dir / "data/vorn17.1.log"));
}

TEST_F(DeviceTest, TheFeedbackMailReachesTheLinkOpener) {
    eng::Device device(options(), log);
    std::vector<std::string> links;
    const eng::Connection linksOpened =
        device.links().opened().connect([&](const std::string& url) { links.push_back(url); });
    device.feedbackMailPlugin().instance().sendEmail("Test Game", "org.vorn17.test", "1.0", "a@vorn17.example");
    ASSERT_EQ(links.size(), 1u);
    // Spaces in the subject must be written as %20. Only the start of the link is compared, so the
    // rest of the mail may change freely.
    EXPECT_TRUE(links[0].starts_with("mailto:a@vorn17.example?subject=Test%20Game")) << links[0];
}

}  // namespace
}  // namespace eng
