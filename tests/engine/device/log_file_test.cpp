/*
 * Checks that eng::LogFile copies log lines to vorn17.log for as long as it lives, and shifts
 * older runs to numbered names when a new one opens. Each test reads the files back from a
 * temporary folder.
 */
#include "engine/device/log_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace eng {
namespace {

TEST(LogFile, KeepsTheLastThreeRuns) {
    test::TempDir dir;
    eng::Log log;
    // Each pass destroys its LogFile before the next one opens, which stands for a restart. After
    // four passes run 4 is in vorn17.log, runs 3 and 2 are in .1 and .2, and run 1 is gone.
    for (int run = 1; run <= 4; ++run) {
        eng::LogFile file(log, dir.path());
        ASSERT_TRUE(file.isOpen());
        log.info("run " + std::to_string(run));
        log.error("trouble in run " + std::to_string(run));
    }
    EXPECT_EQ(test::readFile(dir / "vorn17.log"), "[info] run 4\n[error] trouble in run 4\n");
    EXPECT_EQ(test::readFile(dir / "vorn17.1.log"), "[info] run 3\n[error] trouble in run 3\n");
    EXPECT_EQ(test::readFile(dir / "vorn17.2.log"), "[info] run 2\n[error] trouble in run 2\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "vorn17.3.log"));
}

TEST(LogFile, LinesAreInTheFileAsSoonAsTheyAreWritten) {
    test::TempDir dir;
    eng::Log log;
    eng::LogFile file(log, dir.path());
    log.warning("written before any crash");
    EXPECT_EQ(test::readFile(file.path()), "[warning] written before any crash\n");
}

TEST(LogFile, AFolderThatCannotHoldItIsReportedToTheOtherSinks) {
    test::TempDir dir;
    eng::Log log;
    eng::LogCapture capture(log);
    {
        eng::LogFile file(log, dir / "missing");
        EXPECT_FALSE(file.isOpen());
        log.info("still logged");
    }
    // The first line is the error from the failed open, the second the message logged afterwards.
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].level, eng::LogLevel::Error);
    EXPECT_EQ(capture.lines()[1].text, "still logged");
}

TEST(LogFile, StopsWritingWhenItGoes) {
    test::TempDir dir;
    eng::Log log;
    { eng::LogFile file(log, dir.path()); }
    log.info("after the file closed");
    EXPECT_EQ(test::readFile(dir / "vorn17.log"), "");
}

}  // namespace
}  // namespace eng
