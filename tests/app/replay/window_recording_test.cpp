/*
 * Runs WindowRecording against real files, mostly through a whole WindowSession, to check how it
 * reports output it cannot write and what ends up in the trace. A recording that cannot be written
 * shows up when the run finishes, as exit code 1; a trace that cannot be opened is known as soon
 * as the object is built.
 */
#include "app/replay/window_recording.h"

#include <gtest/gtest.h>

#include "engine/base/whole_file.h"
#include "support/headless_game.h"
#include "support/hostile_files.h"
#include "support/temp_dir.h"
#include "window_session.h"

namespace app {
namespace {

struct WindowRecordingTest : ::testing::Test {
    test::TempDir files, data;

    CommandLine windowLine() {
        CommandLine line = test::quietHeadlessLine(data.path());
        // Both flags are cleared, the line's own and the device's, because the helper returns a
        // headless line.
        line.headless = false;
        line.device.headless = false;
        line.start = "Vorn_MainMenu";
        return line;
    }
};

TEST_F(WindowRecordingTest, ARecordingThatCannotBeWrittenSaysSoInOneLineAndEndsWithCodeOne) {
    // A folder stands where the recording should go, so writing it must fail.
    test::makeHostileFile(files / "session.script", test::HostileFile::Folder);
    CommandLine line = windowLine();
    line.record = (files / "session.script").string();
    test::WindowSession window(line);
    window.frames(3);
    window.closeWindow();
    std::string errors;
    EXPECT_EQ(window.finish(errors), 1);
    // rfind() with position 0 can match at the start alone, so this is a prefix test; the reason
    // after the prefix is left open.
    EXPECT_EQ(errors.rfind("vorn17: can't write the recording '" + line.record + "': ", 0), 0u) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);
}

TEST_F(WindowRecordingTest, ATraceThatCannotBeOpenedIsAFailureBeforeTheWindowOpens) {
    CommandLine line = windowLine();
    line.trace = files.path().string();  // a folder
    const WindowRecording recording(line);
    ASSERT_TRUE(recording.failure());
    EXPECT_EQ(recording.failure()->rfind("vorn17: can't write the trace '" + line.trace + "': ", 0), 0u);
}

TEST_F(WindowRecordingTest, TheWindowsOwnLinesStayOutOfItsTraceAndClosingItIsTheQuit) {
    // `wide` is no number, and the trace is searched for that word below.
    test::writeFile(data / "vorn17-desktop.ini", "[window]\nwidth = wide\n");  // a complaint as it opens
    CommandLine line = windowLine();
    line.trace = (files / "window.jsonl").string();
    {
        test::WindowSession window(line);
        window.runtime().log().info("Desktop: a line of the window's own");
        window.runtime().log().info("a line of the game's");
        window.frames(2);
        window.closeWindow();
        std::string errors;
        EXPECT_EQ(window.finish(errors), 0) << errors;
    }
    std::string error;
    const std::string trace = eng::readWholeFile(files / "window.jsonl", error).value_or("");
    EXPECT_EQ(trace.find("Desktop"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("wide"), std::string::npos) << trace;
    EXPECT_NE(trace.find(R"("kind":"log","level":"info","text":"a line of the game's"})"), std::string::npos);
    // The session's constructor runs one frame and the test two more, so the quit falls on frame
    // 3, at 3/60 = 0.05 s.
    EXPECT_EQ(trace.substr(trace.rfind('{')), R"({"frame":3,"t":0.05,"rt":0.05,"kind":"quit"})"
                                              "\n");
}

}  // namespace
}  // namespace app
