/*
 * Feeds placement configurations to AdConfig, as text or as files, and checks both what is kept
 * and what is logged. Text goes through the fixture's parse helper, while the file cases call load
 * with a path. The fixture's log is captured, and most tests compare the captured lines in full,
 * so an extra or missing message fails them as surely as a wrong placement. Tests that try several
 * inputs clear the capture before each one, so that every input answers for its own lines.
 */
#include "platform/ads_mediation/ad_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/device/log.h"
#include "support/temp_dir.h"
#include "support/unreadable_files.h"

namespace plat {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The capture is built on the log, so log has to be declared first; it is then also destroyed
// last.
struct AdConfigTest : ::testing::Test {
    eng::Log log;
    eng::LogCapture capture{log};

    // The second argument is the name that log lines give as the source, and the third is the
    // package name that replaces {package} in the links.
    plat::AdConfig parse(const std::string& text) {
        return plat::AdConfig::parse(text, "placements.json", "org.vorn17.game", log);
    }
};

// The asset is found from this source file's own path: three folders up from
// tests/platform/ads_mediation is the top of the tree. Moving the test to another depth breaks the
// path.
TEST_F(AdConfigTest, ThePackagedFileReadsCleanAndHasTheConsentBanner) {
    const auto file = std::filesystem::path(__FILE__).parent_path() / "../../../assets" / plat::AdConfig::kFileName;
    const plat::AdConfig config = plat::AdConfig::load(file, "org.vorn17.game", log);
    EXPECT_TRUE(capture.lines().empty()) << capture.texts().front();
    ASSERT_NE(config.find(0, plat::AdKind::Banner), nullptr) << "the consent screen asks for banner 0";
    EXPECT_FALSE(config.hideAllAds);
    EXPECT_EQ(config.rateUsLink, "market://details?id=org.vorn17.game");
    EXPECT_THAT(config.moreAppsLink, ::testing::StartsWith("market://search?q=pub:"));
}

// A placement is identified by index and kind together, so index 3 can be a banner and an
// interstitial at once while a native 3 is still not found. A negative index is valid, and a
// missing label reads as empty text without a log line.
TEST_F(AdConfigTest, OneIndexServesSeveralFormatsEachWithItsOwnLabel) {
    const auto config = parse(R"({"placements": [
        {"index": 3, "kind": "banner", "label": "Select strip"},
        {"index": 3, "kind": "interstitial", "label": "Select full"},
        {"index": -1, "kind": "icon"}]})");
    ASSERT_NE(config.find(3, plat::AdKind::Banner), nullptr);
    EXPECT_EQ(config.find(3, plat::AdKind::Banner)->label, "Select strip");
    EXPECT_EQ(config.find(3, plat::AdKind::Interstitial)->label, "Select full");
    EXPECT_EQ(config.find(3, plat::AdKind::Native), nullptr);
    EXPECT_EQ(config.find(-1, plat::AdKind::Icon)->label, "");
    EXPECT_TRUE(capture.lines().empty());
}

// The link holds {package} twice, which shows that each occurrence is replaced and not just the
// first.
TEST_F(AdConfigTest, TheHideSettingAndLinksAreRead) {
    const auto config = parse(R"({"hide_all_ads": true, "more_apps_link": "market://search?q=pub:X",
        "rate_us_link": "https://store.example/{package}?from={package}", "placements": []})");
    EXPECT_TRUE(config.hideAllAds);
    EXPECT_EQ(config.moreAppsLink, "market://search?q=pub:X");
    EXPECT_EQ(config.rateUsLink, "https://store.example/org.vorn17.game?from=org.vorn17.game");
}

// Entry numbers in the log count from 1 and include the skipped entries, so the bare string
// "banner" is entry 2. 4294967296 is 2 to the 32nd, a whole number but too large for a 32-bit
// index, hence its different message. Of two entries with the same index and kind the first wins.
// The icon with the bad label does not claim its index, so the last entry can still use icon 2.
TEST_F(AdConfigTest, EachBadEntryIsLoggedAndSkippedAndTheRestCount) {
    const auto config = parse(R"({"placements": [
        {"index": 1, "kind": "banner", "label": "kept"},
        "banner",
        {"kind": "banner"},
        {"index": 1.5, "kind": "banner"},
        {"index": 4294967296, "kind": "banner"},
        {"index": 2, "kind": "video"},
        {"index": 2, "kind": "icon", "label": 7},
        {"index": 1, "kind": "banner", "label": "twice"},
        {"index": 2, "kind": "icon", "label": "also kept"}]})");
    ASSERT_EQ(config.placements.size(), 2u);
    EXPECT_EQ(config.find(1, plat::AdKind::Banner)->label, "kept");
    EXPECT_EQ(config.find(2, plat::AdKind::Icon)->label, "also kept");
    EXPECT_THAT(
        capture.texts(),
        ElementsAre("Ads mediation: placements.json: placement entry 2 skipped: not an object",
                    "Ads mediation: placements.json: placement entry 3 skipped: \"index\" is not a whole number",
                    "Ads mediation: placements.json: placement entry 4 skipped: \"index\" is not a whole number",
                    "Ads mediation: placements.json: placement entry 5 skipped: \"index\" is out of range",
                    "Ads mediation: placements.json: placement entry 6 skipped: \"kind\" is not one of banner, "
                    "interstitial, native, icon, rewarded",
                    "Ads mediation: placements.json: placement entry 7 skipped: \"label\" is not text",
                    "Ads mediation: placements.json: placement entry 8 skipped: banner placement 1 is configured "
                    "already"));
}

// The three texts fail at different depths: broken syntax, a top level that is not an object, and
// placements that are not an array. Each costs a single error line, not one per stage.
TEST_F(AdConfigTest, AnUnusableFileLeavesNoPlacementsWithOneLine) {
    for (const char* text : {"{ broken", "[]", R"({"placements": {}})"}) {
        capture.clear();
        EXPECT_TRUE(parse(text).placements.empty()) << text;
        ASSERT_EQ(capture.lines().size(), 1u) << text;
        EXPECT_EQ(capture.lines()[0].level, eng::LogLevel::Error);
    }
    // A missing file goes through load, not parse, and must also end in an empty configuration
    // with one line.
    capture.clear();
    test::TempDir dir;
    EXPECT_TRUE(plat::AdConfig::load(dir / "none.json", "", log).placements.empty());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_THAT(capture.lines()[0].text, HasSubstr("cannot read"));
}

// Each case's make function sets up its own kind of unreadable file at the same path, with the
// size limit passed in as the helper's argument. The reason the case carries must appear in the
// one log line.
TEST_F(AdConfigTest, AFileThatCannotBeReadLeavesNoPlacementsWithOneLineSayingWhy) {
    test::TempDir dir;
    const std::filesystem::path file = dir / "placements.json";
    for (const test::UnreadableFile& c : test::unreadableFiles(plat::AdConfig::kMaxFileBytes)) {
        SCOPED_TRACE(c.name);
        capture.clear();
        c.make(file);
        EXPECT_TRUE(plat::AdConfig::load(file, "", log).placements.empty());
        EXPECT_THAT(capture.texts(), ElementsAre("Ads mediation: cannot read " + file.string() + " (" + c.reason +
                                                 "); no ads will be shown"));
    }
}

// The indices include both ends of the 32-bit range. Entries 7 and 8 repeat entries 3 and 4, so
// six of the eight stay. Banner -1 and rewarded -1 live side by side, as do native 0 and icon 0,
// so neither the index nor the kind alone may decide what is a duplicate.
TEST_F(AdConfigTest, TheEndsOfTheIndexRangeAndEveryKindAreToldApartByTheDuplicateCheck) {
    const auto config = parse(R"({"placements": [
        {"index": -1, "kind": "banner"}, {"index": 2147483647, "kind": "banner"},
        {"index": -2147483648, "kind": "banner"}, {"index": -1, "kind": "rewarded"},
        {"index": 0, "kind": "native"}, {"index": 0, "kind": "icon"},
        {"index": -2147483648, "kind": "banner"}, {"index": -1, "kind": "rewarded"}]})");
    EXPECT_EQ(config.placements.size(), 6u);
    EXPECT_THAT(capture.texts(),
                ElementsAre("Ads mediation: placements.json: placement entry 7 skipped: banner placement -2147483648 "
                            "is configured already",
                            "Ads mediation: placements.json: placement entry 8 skipped: rewarded placement -1 is "
                            "configured already"));
}

}  // namespace
}  // namespace plat
