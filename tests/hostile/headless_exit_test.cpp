// A headless run whose script cannot be read or whose trace cannot be written fails, saying which and
// why, so a mistyped path in CI does not pass as a run that did nothing.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/driver/headless_driver.h"
#include "app/driver/headless_run.h"
#include "app/session/command_line.h"
#include "engine/core/static_state.h"
#include "support/case_names.h"
#include "support/hostile_files.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using test::HostileFile;

// A standard output on a full disk: every write fails.
class FullStreambuf : public std::streambuf {
protected:
    // The class sets no put area, so the first character written already lands here, and the eof
    // it returns makes the ostream turn bad.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// gtest builds a new fixture for each test, so no two tests share a folder; two runs inside one
// test do share its "data" folder.
class HeadlessExit : public ::testing::Test {
protected:
    struct Outcome {
        int exitCode = -1;
        std::string trace;   // what reached standard output
        std::string errors;  // what reached standard error
    };

    // One whole run, as `vorn17 --headless` with `args` would make it, in a fresh data folder.
    Outcome run(std::vector<std::string> args, std::ostream* standardOut = nullptr) {
        std::vector<std::string> words = {"vorn17", "--headless", "--data-dir", (folder / "data").string()};
        words.insert(words.end(), args.begin(), args.end());
        // The pointers reach into the strings of `words`, so they are gathered only after the last
        // insert: growing the vector later could leave them dangling.
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        int exitCode = 0;
        std::optional<CommandLine> line = parseCommandLine(static_cast<int>(argv.size()), argv.data(), exitCode);
        // A command line the parser refuses ends here with the parser's own exit code and a text
        // that none of the tests expects, so it can't be taken for the failure under test.
        if (!line) return {exitCode, "", "bad command line"};
        // Set after parsing, so it holds whatever `args` say.
        line->device.logToFile = false;

        // The script is offered on standard input in each run, so `--script -` finds the same
        // three lines that scriptFile() writes to disk.
        std::istringstream in(kScript);
        std::ostringstream out, errors;
        // A test may call run() twice in one process; the reset keeps the statics of the first run
        // out of the second.
        eng::resetStatics();
        // When the caller passes its own stream, `out` receives nothing and Outcome::trace stays
        // empty.
        const int code = runHeadless(*line, {in, standardOut ? *standardOut : out, errors});
        return {code, out.str(), errors.str()};
    }

    // Writes the file anew at each call and gives back its path, ready to be passed as an
    // argument.
    std::string scriptFile() const {
        test::writeFile(folder / "run.script", kScript);
        return (folder / "run.script").string();
    }

    // The mark and the quit each leave a record in the trace, and those records are what the tests
    // search for as proof that the script ran.
    static constexpr const char* kScript = "frames 2\nmark done\nquit\n";
    test::TempDir folder;
};

// The first run sends its trace to a file, the second names none and so leaves it on standard
// output; both must end with kOk and no word on standard error.
TEST_F(HeadlessExit, AReadableScriptAndWritableTraceRunAsBefore) {
    const std::string trace = (folder / "run.jsonl").string();
    const Outcome fromFile = run({"--script", scriptFile(), "--trace", trace});
    EXPECT_EQ(fromFile.exitCode, HeadlessDriver::kOk) << fromFile.errors;
    // This is a search in the raw text, so it also relies on "text" following "kind" directly in
    // the record.
    EXPECT_NE(test::readFile(trace).find(R"("kind":"mark","text":"done")"), std::string::npos);

    const Outcome fromStandardIn = run({"--script", "-"});
    EXPECT_EQ(fromStandardIn.exitCode, HeadlessDriver::kOk) << fromStandardIn.errors;
    EXPECT_NE(fromStandardIn.trace.find(R"("kind":"quit")"), std::string::npos);
    EXPECT_EQ(fromFile.errors + fromStandardIn.errors, "");
}

// `why` is the end of the expected message, compared word for word.
struct UnreadableScript {
    HostileFile kind;
    const char* why;
};

class HeadlessExitScript : public HeadlessExit, public ::testing::WithParamInterface<UnreadableScript> {};

TEST_P(HeadlessExitScript, ThatCannotBeReadFailsAndRunsNothing) {
    const std::string script = (folder / "run.script").string();
    test::makeHostileFile(script, GetParam().kind);
    const std::string trace = (folder / "run.jsonl").string();
    const Outcome outcome = run({"--script", script, "--trace", trace});
    EXPECT_EQ(outcome.exitCode, HeadlessDriver::kFailure);
    EXPECT_EQ(outcome.errors, "vorn17: can't read the script '" + script + "': " + GetParam().why + "\n");
    // The trace was given a valid path, so its absence shows that the script is read before the
    // trace file is created.
    EXPECT_FALSE(std::filesystem::exists(trace)) << "nothing ran";
}

// The first two reasons are worded by the game; the last two are the system's own texts for EIO
// and ENOENT.
INSTANTIATE_TEST_SUITE_P(Files, HeadlessExitScript,
                         ::testing::Values(UnreadableScript{HostileFile::Folder, "it is a folder"},
                                           UnreadableScript{HostileFile::Fifo, "not a regular file"},
                                           UnreadableScript{HostileFile::ReadFails, "Input/output error"},
                                           UnreadableScript{HostileFile::Missing, "No such file or directory"}),
                         test::caseNames([](const UnreadableScript& c) { return test::hostileFileName(c.kind); }));

struct UnwritableTrace {
    const char* name;
    const char* trace;  // "{folder}" for a folder of the test's own
    const char* message;
};

class HeadlessExitTrace : public HeadlessExit, public ::testing::WithParamInterface<UnwritableTrace> {};

TEST_P(HeadlessExitTrace, ThatCannotBeWrittenFails) {
    std::string trace = GetParam().trace;
    // Parameters are made before any fixture exists, so they can't hold a path in its temporary
    // folder; the placeholder is swapped for one here.
    if (trace == "{folder}") {
        trace = (folder / "trace").string();
        test::makeHostileFile(trace, HostileFile::Folder);
    }
    const Outcome outcome = run({"--script", scriptFile(), "--trace", trace});
    EXPECT_EQ(outcome.exitCode, HeadlessDriver::kFailure);
    // Only the quoted path and what follows it are compared; the words before them are left open.
    EXPECT_NE(outcome.errors.find("'" + trace + "'" + GetParam().message), std::string::npos) << outcome.errors;
    // The first line break must be the last character, so there is exactly one line. An empty text
    // would give npos on both sides, but the check above has already failed it.
    EXPECT_EQ(outcome.errors.find('\n'), outcome.errors.size() - 1) << "one line: " << outcome.errors;
}

// A folder fails when it is opened. /dev/full opens like any file and fails only when data is
// written, so it covers the later check that the trace arrived whole.
INSTANTIATE_TEST_SUITE_P(Files, HeadlessExitTrace,
                         ::testing::Values(UnwritableTrace{"Folder", "{folder}", ": Is a directory"},
                                           UnwritableTrace{"FullDisk", "/dev/full", " was not written whole"}),
                         test::caseNames());

// With no `--trace` the records go to the stream passed in, and the message names standard output
// instead of a path.
TEST_F(HeadlessExit, AFullStandardOutputFails) {
    FullStreambuf full;
    std::ostream standardOut(&full);
    const Outcome outcome = run({"--script", scriptFile()}, &standardOut);
    EXPECT_EQ(outcome.exitCode, HeadlessDriver::kFailure);
    EXPECT_EQ(outcome.errors, "vorn17: the trace on standard output was not written whole: a write to it failed\n");
}

}  // namespace
}  // namespace app
