// A push message left in the inbox folder, as the local push server's stand-in would leave it, reaches
// the game on its main menu: reported, its web link opened, the local file it also names refused, and
// the inbox file consumed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/headless_driver.h"
#include "app/session/command_line.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using ::testing::ElementsAre;

TEST(InboxPush, ATappedMessageInTheInboxIsReportedAndOnlyItsSafeLinkOpened) {
    test::TempDir data;
    test::writeFile(data / "inbox/0001.json",
                    R"({"sender": "news", "data": {"link": "https://127.0.0.1/event", "file": "file:///etc/passwd"},)"
                    R"( "opened": true})");
    CommandLine line = test::quietHeadlessLine(data.path());
    line.start = "Vorn_MainMenu";
    const test::ScriptRun run = test::runHeadlessScript(line, "wait 2\n");
    ASSERT_EQ(run.exitCode, HeadlessDriver::kOk) << run.trace;

    std::vector<std::string> events, links, refusals;
    std::istringstream records(run.trace);
    for (std::string l; std::getline(records, l);) {
        const nlohmann::json r = nlohmann::json::parse(l);
        if (r["kind"] == "analytics") events.push_back(r["name"]);
        if (r["kind"] == "link") links.push_back(r["url"]);
        if (r["kind"] == "log" && r["text"].get<std::string>().starts_with("Messaging: refused"))
            refusals.push_back(r["text"]);
    }
    EXPECT_THAT(events, ElementsAre("Open_Notification_Opened", "Open_Click"));
    EXPECT_THAT(links, ElementsAre("https://127.0.0.1/event"));
    EXPECT_EQ(refusals.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(data / "inbox/0001.json")) << "read once and consumed";
}

}  // namespace
}  // namespace app
