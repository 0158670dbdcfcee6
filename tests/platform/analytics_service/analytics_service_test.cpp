/*
 * Checks that the service turns each sendEvent call into a JSON line appended to its file, a call
 * to the connected observers and an entry in the list events() returns. The fixture gives each
 * test a service that writes into a temporary folder, with a capture on the same log, so a test
 * can compare the file, the observers and the logged lines. Two kinds of failure are told apart:
 * one set on the service makes sendEvent throw before anything is written or observed, while a
 * file that cannot be opened costs a logged error but the event still counts.
 */
#include "platform/analytics_service/analytics_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/device/log.h"
#include "support/temp_dir.h"

namespace plat {
namespace {

using ::testing::ElementsAre;

// Members are built in the order written and destroyed in reverse: the capture needs the log, and
// the service needs both the folder and the log, so keep this order.
struct AnalyticsServiceTest : ::testing::Test {
    test::TempDir dir;
    eng::Log log;
    eng::LogCapture capture{log};
    plat::AnalyticsService service{dir / plat::AnalyticsService::kFileName, log};

    // Reads the file afresh on each call. ordered_json keeps the keys in the order they were
    // written, where plain json would sort them; a malformed line makes parse throw, which fails
    // the test.
    std::vector<nlohmann::ordered_json> fileLines() const {
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream in(test::readFile(service.file()));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
};

TEST_F(AnalyticsServiceTest, AppendsOneLinePerEventWithTheNameAsSentAndTheUtcTime) {
    // A line is already there before the first event, so a service that truncated the file would
    // leave two lines instead of three.
    test::writeFile(service.file(), "{\"time\":\"2020-01-01T00:00:00.000Z\",\"name\":\"earlier_run\"}\n");
    service.sendEvent("level_started_Play _");
    service.sendEvent("Open_Notification_Opened");

    const auto lines = fileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "earlier_run");
    EXPECT_EQ(lines[1]["name"], "level_started_Play _");
    EXPECT_EQ(lines[2]["name"], "Open_Notification_Opened");
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const auto& line : lines) {
        EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), utc)) << line.dump();
        EXPECT_EQ(line.begin().key(), "time");
    }
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(AnalyticsServiceTest, ObserversAndTheRunsListSeeEveryEventInOrder) {
    std::vector<std::string> observed;
    const eng::Connection sent = service.sent().connect([&](const std::string& name) { observed.push_back(name); });
    service.sendEvent("a");
    service.sendEvent("NativeAd_OnScene3");
    EXPECT_THAT(observed, ElementsAre("a", "NativeAd_OnScene3"));
    EXPECT_THAT(service.events(), ElementsAre("a", "NativeAd_OnScene3"));
}

TEST_F(AnalyticsServiceTest, ToldToFailItThrowsAndSendsNothingUntilCleared) {
    std::vector<std::string> observed;
    const eng::Connection sent = service.sent().connect([&](const std::string& name) { observed.push_back(name); });
    service.setFailure("analytics backend down");
    try {
        service.sendEvent("lost");
        // FAIL returns from the test at once, so the checks below run only after the expected
        // throw.
        FAIL() << "sendEvent should have thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "analytics backend down");
    }
    service.clearFailure();
    service.sendEvent("kept");

    EXPECT_THAT(observed, ElementsAre("kept"));
    ASSERT_EQ(fileLines().size(), 1u);
    EXPECT_EQ(fileLines()[0]["name"], "kept");
}

TEST_F(AnalyticsServiceTest, AnUnwritableFileCostsOneErrorLineAndTheEventStillCounts) {
    // Nothing creates "missing-folder", so the append cannot succeed. This second service shares
    // the fixture's log, which is how the capture sees its error.
    plat::AnalyticsService broken(dir / "missing-folder" / plat::AnalyticsService::kFileName, log);
    broken.sendEvent("GP_Success");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, eng::LogLevel::Error);
    EXPECT_THAT(capture.lines()[0].text, ::testing::StartsWith("Analytics service: cannot append to "));
    EXPECT_THAT(broken.events(), ElementsAre("GP_Success"));
}

}  // namespace
}  // namespace plat
