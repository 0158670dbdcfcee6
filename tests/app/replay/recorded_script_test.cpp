/*
 * Pins the text that RecordedScript builds from calls made on it. The parameterized cases check
 * the spelling of one argument alone: bare, in double quotes, or refused. The longer test then
 * feeds one script a mix of comments, commands, frames and button touches and compares the whole
 * text, since what a touch becomes depends on the calls around it.
 */
#include "app/replay/recorded_script.h"

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace app {
namespace {

struct Spelling {
    const char* name;
    const char* given;
    // Holds std::nullopt where the name has no spelling: a double quote, a line break, or no
    // characters.
    std::optional<std::string> argument;
};

void PrintTo(const Spelling& spelling, std::ostream* out) { *out << spelling.name; }

class ScriptArgumentTest : public ::testing::TestWithParam<Spelling> {};

TEST_P(ScriptArgumentTest, SpellsANameSoTheScriptReadsItBack) {
    EXPECT_EQ(RecordedScript::argument(GetParam().given), GetParam().argument);
}

INSTANTIATE_TEST_SUITE_P(
    RecordedScript, ScriptArgumentTest,
    ::testing::Values(Spelling{"Plain", "start_transformationto_Obj(plane)", "start_transformationto_Obj(plane)"},
                      Spelling{"WithABlank", "Main Camera", "\"Main Camera\""},
                      Spelling{"WithAHash", "lap#2", "\"lap#2\""}, Spelling{"EndingInABlank", "Play ", "\"Play \""},
                      Spelling{"WithADoubleQuote", "say \"hi\"", std::nullopt},
                      Spelling{"WithALineBreak", "two\nlines", std::nullopt}, Spelling{"Empty", "", std::nullopt}),
    test::caseNames());

TEST(RecordedScriptTest, CountsTheFramesBetweenCommandsButNotTheRunsFirst) {
    RecordedScript script;
    script.comment("recorded");
    script.setup("seed 3");
    script.frameRan();  // the run's own
    script.command("netwait");
    script.frameRan();
    script.frameRan();
    // Down, Up and Click with no frame between them fold into one `tap Pause`. Pedal has a frame
    // before its Up, so it stays hold, `frames 1`, release.
    script.button("Pause", ButtonTouch::Down);
    script.button("Pause", ButtonTouch::Up);
    script.button("Pause", ButtonTouch::Click);
    script.button("Pedal", ButtonTouch::Down);
    script.frameRan();
    script.button("Pedal", ButtonTouch::Up);
    script.button("Main Camera", ButtonTouch::Down);
    script.button("Main Camera", ButtonTouch::Click);
    script.frameRan();
    EXPECT_EQ(script.text(),
              "# recorded\nsetup seed 3\nnetwait\nframes 2\ntap Pause\nhold Pedal\nframes 1\nrelease Pedal\n"
              "hold \"Main Camera\"\nclick \"Main Camera\"\nframes 1\n");
}

}  // namespace
}  // namespace app
