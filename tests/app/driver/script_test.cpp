/*
 * Tests the script parser alone, with no game running. Text goes in through a stream and comes
 * back as a list of commands, a set of start conditions and possibly an error. The valid scripts
 * check how lines are split into arguments. The bad ones place a faulty line second, so that both
 * its number and the exact complaint can be checked. Setup lines have a suite of their own because
 * they are only accepted ahead of the commands.
 */
#include "app/driver/script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/case_names.h"

namespace app {
namespace {

// Wraps the text in a stream, since that is what the parser reads from.
Script parse(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in);
}

TEST(ScriptTest, ReadsCommandsSkippingCommentsAndBlankLinesAndKeepsNamesWhole) {
    const Script script = parse(
        "# a level run\n"
        "\n"
        "frames 3   # settle\n"
        "tap start_transformationto_Obj(plane)\n"
        "dump Main Camera\n"
        "stick \"player joystick\" 0.5 -1\n"
        "mark lap#2 done\n"
        "pref set Tank1 int 3\n"
        "push tapped promo url=https://example.test/a b=2\n"
        "dump\n"
        "place \"far car\" 1 -2 3.5\n"
        "pref dump\n"
        "fire\n"
        "fire hold 1.5\n");
    // The message is only evaluated when the check fails, that is when an error is present, so
    // reading its text here is fine.
    ASSERT_FALSE(script.error) << script.error->text;
    // Fourteen lines go in. The comment and the blank line give no command, which leaves 12.
    ASSERT_EQ(script.commands.size(), 12u);
    EXPECT_EQ(script.commands[0].line, 3);
    // The comment after the number is cut off together with the spaces before it.
    EXPECT_EQ(script.commands[0].args, (std::vector<std::string>{"3"}));
    EXPECT_EQ(script.commands[1].args, (std::vector<std::string>{"start_transformationto_Obj(plane)"}));
    // A command whose only argument is a name takes the rest of the line, so the space needs no
    // quotes.
    EXPECT_EQ(script.commands[2].args, (std::vector<std::string>{"Main Camera"}));
    // Here numbers follow the name, so quotes must show where it ends. They are removed, and the
    // numbers stay text.
    EXPECT_EQ(script.commands[3].args, (std::vector<std::string>{"player joystick", "0.5", "-1"}));
    // A # inside a word belongs to the text. In "frames 3   # settle" it follows a space and
    // starts a comment.
    EXPECT_EQ(script.commands[4].args, (std::vector<std::string>{"lap#2 done"}));
    // The four are tapped, promo and the two KEY=VALUE pairs, which are not split at this stage.
    EXPECT_EQ(script.commands[6].args.size(), 4u);
    // A dump without a name is valid and yields no arguments, not one empty argument.
    EXPECT_TRUE(script.commands[7].args.empty());
    EXPECT_EQ(script.commands[8].args, (std::vector<std::string>{"far car", "1", "-2", "3.5"}));
    // The verb is pref and dump is its argument, so this is a different command from the plain
    // dump above.
    EXPECT_EQ(script.commands[9].args, (std::vector<std::string>{"dump"}));
    EXPECT_TRUE(script.commands[10].args.empty());
    EXPECT_EQ(script.commands[11].args, (std::vector<std::string>{"hold", "1.5"}));
}

TEST(ScriptTest, SetupLinesBeforeTheCommandsCarryTheStartConditions) {
    const Script script = parse(
        "# recorded\n"
        "setup seed 4294967295\n"
        "setup fps 30.5\n"
        "setup start \"Vorn_GamePlay\"\n"
        "setup level 12\n"
        "setup platform desktop\n"
        "setup offline\n"
        "setup pref ConsentAd=1\n"
        "setup pref \"Name=a b\"\n"
        "click Play\n");
    ASSERT_FALSE(script.error) << script.error->text;
    // The largest value that fits in 32 unsigned bits, so the top of the range is accepted.
    EXPECT_EQ(script.setup.seed, 4294967295u);
    // The rate may be a fraction, and 30.5 is exact in binary, so it can be compared directly.
    EXPECT_EQ(script.setup.fps, 30.5);
    // The quotes around the name are not part of the value.
    EXPECT_EQ(script.setup.start, "Vorn_GamePlay");
    EXPECT_EQ(script.setup.level, 12);
    EXPECT_EQ(script.setup.platform, "desktop");
    EXPECT_TRUE(script.setup.offline);
    using Prefs = std::vector<std::pair<std::string, std::string>>;
    // The quotes enclose the whole pair and not just the value, which keeps the space in "a b".
    // Pairs stay in the order they were written.
    EXPECT_EQ(script.setup.prefs, (Prefs{{"ConsentAd", "1"}, {"Name", "a b"}}));
    ASSERT_EQ(script.commands.size(), 1u);
    EXPECT_EQ(script.commands[0].verb, "click");
    EXPECT_EQ(script.commands[0].line, 10);
}

// Nothing may be filled in by default here, or a script without setup lines would override options
// given on the command line.
TEST(ScriptTest, AScriptWithoutSetupLinesLeavesEveryStartConditionToTheCommandLine) {
    const Script script = parse("frames 1\n");
    ASSERT_FALSE(script.error);
    EXPECT_FALSE(script.setup.seed || script.setup.fps || script.setup.start || script.setup.level ||
                 script.setup.platform || script.setup.offline || !script.setup.prefs.empty());
}

struct BadLine {
    // The faulty line without its line break. It also serves as the source of the test's name.
    const char* text;
    // The full error text. It is compared whole, so a change of wording in the parser has to be
    // made here too.
    const char* complaint;
};

// Covers faults in command lines, and also a setup line that comes too late.
class ScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrorTest, ABadLineIsReportedWithItsNumberBeforeAnythingRuns) {
    const Script script = parse(std::string("frames 1\n") + GetParam().text + "\nframes 1\n");
    ASSERT_TRUE(script.error);
    EXPECT_EQ(script.error->line, 2);
    EXPECT_EQ(script.error->text, GetParam().complaint);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrorTest,
    ::testing::Values(BadLine{"jump 3", "unknown command 'jump'"},
                      BadLine{"frames", "frames needs a whole number of frames"},
                      BadLine{"frames 2.5", "frames needs a whole number of frames"},
                      BadLine{"wait -1", "wait needs a number of seconds"},
                      BadLine{"tap", "tap needs a name"},
                      BadLine{"stick pad 1", "stick needs a name and two numbers: stick NAME X Y"},
                      BadLine{"pref set Tank1 long 3", "pref type must be int, float or string"},
                      BadLine{"pref set Tank1 int three", "'three' is not an int"},
                      BadLine{"pref get Tank1", "pref needs: pref set KEY int|float|string VALUE"},
                      BadLine{"pref", "pref needs: pref set KEY int|float|string VALUE"},
                      BadLine{"pref dump Tank1", "pref dump takes no arguments"},
                      BadLine{"place crate 1 2", "place needs a name and three numbers: place NAME X Y Z"},
                      BadLine{"place crate 1 2 up", "place needs a name and three numbers: place NAME X Y Z"},
                      BadLine{"place 1 2 3", "place needs a name and three numbers: place NAME X Y Z"},
                      BadLine{"push opened promo", "push needs: push tapped|received SENDER KEY=VALUE ..."},
                      BadLine{"push received promo url", "push data must be KEY=VALUE, not 'url'"},
                      BadLine{"quit now", "quit takes no arguments"},
                      BadLine{"fire twice", "fire takes nothing, or hold and a number of seconds: fire hold S"},
                      BadLine{"fire hold", "fire takes nothing, or hold and a number of seconds: fire hold S"},
                      BadLine{"fire hold -1", "fire takes nothing, or hold and a number of seconds: fire hold S"},
                      BadLine{"fire hold 1 2", "fire takes nothing, or hold and a number of seconds: fire hold S"},
                      BadLine{"stick \"pad 1 2", "unclosed quote"},
                      BadLine{"click", "click needs a name"},
                      BadLine{"setup seed 1", "setup comes before every other command"}),
    test::caseNames(&BadLine::text));

// Separate from the suite above, where the leading command would turn every setup line into a
// complaint about order.
class SetupErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(SetupErrorTest, IsReportedWithItsLineBeforeAnythingRuns) {
    // The first line is a valid setup line, so the parser still accepts setup when it reaches the
    // faulty one. Several cases sit just outside a limit: 4294967296 is one more than the largest
    // seed, and level 13 is one past the 12 that the valid script uses.
    const Script script = parse(std::string("setup seed 3\n") + GetParam().text + "\nframes 1\n");
    ASSERT_TRUE(script.error);
    EXPECT_EQ(script.error->line, 2);
    // Complaints name the setting at fault, except where the setting is missing or unknown. Those
    // two cases share a text that lists the possible ones.
    EXPECT_EQ(script.error->text, GetParam().complaint);
}

INSTANTIATE_TEST_SUITE_P(
    Setup, SetupErrorTest,
    ::testing::Values(BadLine{"setup", "setup needs seed, fps, start, level, platform, offline or pref"},
                      BadLine{"setup colour red", "setup needs seed, fps, start, level, platform, offline or pref"},
                      BadLine{"setup seed -1", "setup seed needs a whole number from 0 to 4294967295"},
                      BadLine{"setup seed 4294967296", "setup seed needs a whole number from 0 to 4294967295"},
                      BadLine{"setup seed", "setup seed needs a whole number from 0 to 4294967295"},
                      BadLine{"setup fps 0", "setup fps needs a number from 1 to 1000"},
                      BadLine{"setup fps fast", "setup fps needs a number from 1 to 1000"},
                      BadLine{"setup start", "setup start needs a build index or a scene name"},
                      BadLine{"setup level 13", "setup level needs a level index from 0 to 12"},
                      BadLine{"setup level 2.5", "setup level needs a level index from 0 to 12"},
                      BadLine{"setup platform ios", "setup platform needs android or desktop"},
                      BadLine{"setup offline now", "setup offline takes nothing more"},
                      BadLine{"setup pref =1", "setup pref needs KEY=VALUE"},
                      BadLine{"setup pref Coins", "setup pref needs KEY=VALUE"},
                      BadLine{"setup pref \"Coins=1", "unclosed quote"}),
    test::caseNames(&BadLine::text));
// clang-format on

}  // namespace
}  // namespace app
