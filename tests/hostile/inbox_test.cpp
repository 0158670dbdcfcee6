// Whole headless runs with the inbox folder as a hostile machine leaves it: the game starts and plays
// on, the messages beside a hostile file still arrive, and a refused file is set aside in the first run
// so the next start never meets it again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/headless_driver.h"
#include "app/session/command_line.h"
#include "support/case_names.h"
#include "support/headless_game.h"
#include "support/hostile_files.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What one run's trace tells about the inbox: the names of its analytics events and the log lines
// about inbox files, both in trace order.
struct RunRecord {
    std::vector<std::string> events;
    std::vector<std::string> inboxLines;
};

// Runs the game from the main menu on `dataDir` and sorts its trace, one JSON record to a line. A
// line that isn't JSON makes parse throw, which fails the test.
RunRecord runTwoSeconds(const std::filesystem::path& dataDir) {
    CommandLine line = test::quietHeadlessLine(dataDir);
    line.start = "Vorn_MainMenu";
    const test::ScriptRun run = test::runHeadlessScript(line, "wait 2\n");
    EXPECT_EQ(run.exitCode, HeadlessDriver::kOk) << run.trace;

    RunRecord record;
    std::istringstream records(run.trace);
    for (std::string l; std::getline(records, l);) {
        const nlohmann::json r = nlohmann::json::parse(l);
        if (r["kind"] == "analytics") record.events.push_back(r["name"]);
        // The kind is tested first because only log records are sure to have a text, and reading a
        // missing key of a const json object is not allowed.
        if (r["kind"] == "log" && r["text"].get<std::string>().starts_with("Messaging: inbox file"))
            record.inboxLines.push_back(r["text"]);
    }
    return record;
}

// `make` puts the hostile thing at the path it is given; a std::function lets the table hold both
// the results of maker() and lambdas of its own.
struct HostileInboxCase {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make;
};

class HostileInboxRun : public ::testing::TestWithParam<HostileInboxCase> {};

// Both runs use the same data folder, so the second start meets what the first one left there. Its
// empty event list also shows that the good message in 0002.json is not reported twice.
TEST_P(HostileInboxRun, TheGamePlaysOnAndSetsTheFileAsideOnce) {
    test::TempDir data;
    GetParam().make(data / "inbox/0001.json");
    test::writeFile(data / "inbox/0002.json", R"({"sender": "news", "opened": false})");

    const RunRecord first = runTwoSeconds(data.path());
    EXPECT_THAT(first.events, ElementsAre("Open_Notification_Received")) << "the message beside it arrives";
    // An ASSERT, because the next line indexes the first element.
    ASSERT_EQ(first.inboxLines.size(), 1u);
    EXPECT_THAT(first.inboxLines[0], ::testing::EndsWith("; moved to 0001.json.rejected"));

    const RunRecord second = runTwoSeconds(data.path());
    EXPECT_THAT(second.events, IsEmpty());
    EXPECT_THAT(second.inboxLines, IsEmpty()) << "the next start never meets the file again";
}

// Captures `kind` by value, as the function it returns is called long after this one has ended.
std::function<void(const std::filesystem::path&)> maker(test::HostileFile kind) {
    return [kind](const std::filesystem::path& file) { test::makeHostileFile(file, kind); };
}

// The last two cases aim at size and depth. The sparse file claims 2^30 = 1,073,741,824 bytes
// while taking hardly any disk, and the other opens 10,000,000 nested JSON arrays without closing
// one, which would exhaust the stack of a parser that recurses for each level.
INSTANTIATE_TEST_SUITE_P(
    Inbox, HostileInboxRun,
    ::testing::Values(HostileInboxCase{"Folder", maker(test::HostileFile::Folder)},
                      HostileInboxCase{"Fifo", maker(test::HostileFile::Fifo)},
                      HostileInboxCase{"ReadFails", maker(test::HostileFile::ReadFails)},
                      HostileInboxCase{"SparseGiB",
                                       [](const auto& file) { test::makeSparseFile(file, std::uintmax_t{1} << 30); }},
                      HostileInboxCase{"TenMillionDeep",
                                       [](const auto& file) { test::writeFile(file, std::string(10'000'000, '[')); }}),
    test::caseNames());

}  // namespace
}  // namespace app
