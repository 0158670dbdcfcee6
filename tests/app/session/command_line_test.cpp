#include "app/session/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace app {
namespace {

// What parsing a command line gave: the parsed line or the exit code, and what went to the terminal.
struct Parsed {
    std::optional<CommandLine> line;
    int exitCode = -1;
    std::string out, err;
};

Parsed parse(std::vector<std::string> words) {
    words.insert(words.begin(), "vorn17");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    Parsed parsed;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    parsed.line = parseCommandLine(static_cast<int>(argv.size()), argv.data(), parsed.exitCode);
    parsed.out = ::testing::internal::GetCapturedStdout();
    parsed.err = ::testing::internal::GetCapturedStderr();
    return parsed;
}

struct LevelCase {
    const char* name;
    std::string index;
    int expected;
};

class LevelIndexTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelIndexTest, IsTakenWithinTheTables) {
    const Parsed parsed = parse({"--level", GetParam().index});
    ASSERT_TRUE(parsed.line) << parsed.err;
    EXPECT_EQ(parsed.line->level, GetParam().expected);
    EXPECT_EQ(parsed.err, "");
}

INSTANTIATE_TEST_SUITE_P(CommandLine, LevelIndexTest,
                         ::testing::Values(LevelCase{"FirstLevel", "0", 0}, LevelCase{"LastOfTheTenLevels", "9", 9},
                                           LevelCase{"LastEntryOfTheTimersTable", "12", 12}),
                         test::caseNames());

struct BadCase {
    const char* name;
    std::vector<std::string> words;
    std::string complaint;  // a part of what the user is told
};

class BadOptionTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadOptionTest, IsRefusedWithAMessageAndExitCodeTwo) {
    const Parsed parsed = parse(GetParam().words);
    EXPECT_FALSE(parsed.line);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(parsed.err.find(GetParam().complaint), std::string::npos) << parsed.err;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadOptionTest,
    ::testing::Values(BadCase{"LevelBelowZero",
                              {"--level", "-1"},
                              "--level: the level index -1 is outside 0 to 12 (index 0 is the HUD's level 1)"},
                      BadCase{"LevelPastTheTimersTable", {"--level", "13"}, "the level index 13 is outside 0 to 12"},
                      BadCase{
                          "LevelThatIsNoNumber", {"--level", "three"}, "the level index 'three' is not a whole number"},
                      BadCase{"LevelWithAFraction", {"--level", "2.5"}, "the level index '2.5' is not a whole number"},
                      BadCase{"FpsOutOfRange", {"--fps", "0"}, "--fps"},
                      BadCase{"UnknownPlatform", {"--platform", "ios"}, "--platform"},
                      BadCase{"HeadlessWithoutScript", {"--headless"}, "--headless needs --script FILE"},
                      BadCase{"RecordingAHeadlessRun",
                              {"--headless", "--script", "-", "--record", "run.script"},
                              "--record writes what is played in the window"},
                      BadCase{"UnknownOption", {"--bogus"}, "--bogus"},
                      BadCase{"PrefWithoutValue", {"--pref", "ConsentAd"}, "'ConsentAd' is not KEY=VALUE"},
                      BadCase{"PrefWithoutKey", {"--pref", "=1"}, "'=1' is not KEY=VALUE"}),
    test::caseNames());

TEST(CommandLinePrefs, AreTakenInOrderSplitAtTheFirstEquals) {
    const Parsed parsed = parse({"--pref", "ConsentAd=1", "--pref", "GameId=a=b/"});
    ASSERT_TRUE(parsed.line) << parsed.err;
    EXPECT_EQ(parsed.line->prefs,
              (std::vector<std::pair<std::string, std::string>>{{"ConsentAd", "1"}, {"GameId", "a=b/"}}));
}

TEST(CommandLineHelp, SaysHowTheLevelIndexCounts) {
    const Parsed parsed = parse({"--help"});
    EXPECT_FALSE(parsed.line);
    EXPECT_EQ(parsed.exitCode, 0);
    // The help wraps its lines, so the words are compared without the wrapping.
    std::string help;
    for (char c : parsed.out) {
        if (c == '\n') c = ' ';
        if (c != ' ' || help.empty() || help.back() != ' ') help += c;
    }
    EXPECT_NE(help.find("It counts from 0 while the HUD counts from 1"), std::string::npos) << parsed.out;
    EXPECT_NE(help.find("0-9 are the ten levels, 10-12 exist only in the timer's table"), std::string::npos)
        << parsed.out;
}

}  // namespace
}  // namespace app
