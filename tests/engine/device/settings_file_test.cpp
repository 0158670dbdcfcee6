/*
 * Checks how an ini-style text becomes settings. The fixture hands parse() and load() a list of
 * readers, one for the device and one for a small product struct, and the values land in its
 * device and product members. The parse tests feed text directly and compare results and log
 * lines; the load tests lay out real files and check which of the config, data and assets places
 * is used. Both calls change the same two objects, so a value from an earlier call stays until
 * something overwrites or clears it.
 */
#include "engine/device/settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/device_settings.h"
#include "engine/device/log.h"
#include "support/temp_dir.h"
#include "support/unreadable_files.h"

namespace eng {
namespace {

using eng::settings_file::Take;

// An owner of keys above the device, the way the game owns its own: one plain text key.
struct ProductSettings {
    std::string name;
};

// The key is the section and the name joined by a dot, so "app.product_name" matches product_name
// under [app]. The setter copies the view into a string, so the settings don't depend on the
// parsed text staying alive.
constexpr eng::settings_file::Key<ProductSettings> kProductKeys[] = {
    {"app.product_name",
     [](ProductSettings& s, std::string_view v) {
         s.name = v;
         return Take::Ok;
     },
     ""},
};

// Holds awkward but valid input on purpose: a comment, blank lines, and a package list with a
// trailing comma. The test expects two packages, so spaces are trimmed and the empty last item is
// dropped.
const std::string kDeviceFile = R"(# sample
[network]
probe_url = http://127.0.0.1:8517/
reachability = offline

[android]
installed_packages = org.vorn17.other, org.vorn17.third ,

[messaging]
available = false
)";

// The device's keys and the product's, read from one file as a run reads them.
class SettingsFileTest : public ::testing::Test {
protected:
    // Built anew for each call, over the fixture's own device and product, so both owners' keys
    // can stand in one file.
    std::vector<eng::settings_file::Reader> readers() {
        return {device.reader(), eng::settings_file::readerOf(product, kProductKeys)};
    }
    void parse(std::string_view text, std::string_view sourceName) {
        eng::settings_file::parse(text, sourceName, log, readers());
    }
    std::filesystem::path load(const std::filesystem::path& config, const std::filesystem::path& data,
                               const std::filesystem::path& assets) {
        return eng::settings_file::load(config, data, assets, log, readers());
    }

    test::TempDir dir;
    // Must stay above capture, which is built from it: members are constructed in the order they
    // are declared.
    eng::Log log;
    eng::LogCapture capture{log};
    eng::DeviceSettings device;
    ProductSettings product;
};

TEST_F(SettingsFileTest, EveryKeyOfTheDeviceIsRead) {
    parse(kDeviceFile, "vorn17.ini");
    EXPECT_EQ(device.probeUrl, "http://127.0.0.1:8517/");
    EXPECT_EQ(device.reachability, eng::NetworkReachability::NotReachable);
    EXPECT_EQ(device.installedPackages, (std::vector<std::string>{"org.vorn17.other", "org.vorn17.third"}));
    EXPECT_FALSE(device.messagingAvailable);
    EXPECT_TRUE(capture.lines().empty()) << testing::PrintToString(capture.texts());
}

TEST_F(SettingsFileTest, BadLinesAreLoggedWithTheirNumberAndSkipped) {
    const std::string text =
        "[app]\n"
        "product_name = Kept\n"
        "this line has no equals sign\n"
        "colour = blue\n"
        "[network\n"
        "[network]\n"
        "reachability = sometimes\n"
        "[messaging]\n"
        "available = maybe\n"
        "ke\x1b[31my = v\n";
    parse(text, "my.ini");
    EXPECT_EQ(product.name, "Kept");
    // A refused value leaves the setting as it was: reachability unset and messaging available,
    // both their defaults.
    EXPECT_EQ(device.reachability, std::nullopt);
    EXPECT_TRUE(device.messagingAvailable);
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{
                                   "my.ini:3: expected \"key = value\"; line skipped",
                                   "my.ini:4: unknown setting app.colour; line skipped",
                                   "my.ini:5: a section name needs a closing \"]\"; line skipped",
                                   "my.ini:7: network.reachability must be auto, offline, carrier or lan; line skipped",
                                   "my.ini:9: messaging.available must be true or false; line skipped",
                                   "my.ini:10: unknown setting messaging.ke\\x1b[31my; line skipped",
                               }));
}

TEST_F(SettingsFileTest, TheFirstFileFoundWins) {
    const auto config = dir / "chosen.ini";
    const auto data = dir / "data";
    const auto assets = dir / "assets";
    // Each file carries a different name, so product.name alone tells which one was read, even
    // though the same product is reused for all three loads.
    test::writeFile(config, "[app]\nproduct_name = from config\n");
    test::writeFile(data / "vorn17.ini", "[app]\nproduct_name = from data\n");
    test::writeFile(assets / "vorn17.ini", "[app]\nproduct_name = from assets\n");

    EXPECT_EQ(load(config, data, assets), config);
    EXPECT_EQ(product.name, "from config");
    load({}, data, assets);
    EXPECT_EQ(product.name, "from data");
    // With the data file gone the search moves on to assets. The empty log at the end shows that a
    // missing file there is no complaint, unlike a missing config file that was asked for by path.
    std::filesystem::remove(data / "vorn17.ini");
    EXPECT_EQ(load({}, data, assets), assets / "vorn17.ini");
    EXPECT_EQ(product.name, "from assets");
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SettingsFileTest, AMissingConfigFileIsAnErrorAndTheSearchGoesOn) {
    test::writeFile(dir / "assets/vorn17.ini", "[app]\nproduct_name = from assets\n");
    load(dir / "nope.ini", dir / "data", dir / "assets");
    EXPECT_EQ(product.name, "from assets");
    EXPECT_TRUE(capture.contains("Cannot read the settings file " + (dir / "nope.ini").string() +
                                 " (No such file or directory)"));
}

TEST_F(SettingsFileTest, AFileThereButUnreadableIsSaidWithItsReasonAndTheNextOneIsRead) {
    const auto data = dir / "data";
    const auto assets = dir / "assets";
    test::writeFile(assets / "vorn17.ini", "[app]\nproduct_name = from assets\n");
    for (const test::UnreadableFile& c : test::unreadableFiles(eng::settings_file::kMaxBytes)) {
        SCOPED_TRACE(c.name);
        // Both resets are needed in each round: the last one left a log line and the name "from
        // assets", which would spoil the count or hide a failed load.
        capture.clear();
        product.name.clear();
        c.make(data / "vorn17.ini");
        EXPECT_EQ(load({}, data, assets), assets / "vorn17.ini");
        EXPECT_EQ(product.name, "from assets");
        ASSERT_EQ(capture.lines().size(), 1u) << testing::PrintToString(capture.texts());
        EXPECT_EQ(capture.lines()[0].level, eng::LogLevel::Warning);
        EXPECT_EQ(capture.lines()[0].text, "Cannot read the settings file " + (data / "vorn17.ini").string() + " (" +
                                               c.reason + "); it is passed over");
    }
}

TEST_F(SettingsFileTest, NoFileAtAllGivesTheDefaults) {
    // Neither folder exists, so the returned path is empty. That is how a caller can tell that
    // defaults are in use, along with the single warning.
    EXPECT_TRUE(load({}, dir / "data", dir / "assets").empty());
    EXPECT_EQ(product.name, "");
    EXPECT_TRUE(device.messagingAvailable);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, eng::LogLevel::Warning);
}

}  // namespace
}  // namespace eng
