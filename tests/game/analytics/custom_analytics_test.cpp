/*
 * Checks which event names and log lines the static CustomAnalytics calls produce, using an
 * analytics service and a headless device that live for one test. A single table of calls drives
 * three tests: the normal send, a failing service, and a call made before anything was handed
 * over. Further tests follow the consent value from the device's prefs into its static copy, and
 * the effect of a reset or of a destroyed service. The state under test is static, so use() has to
 * come before a call that should take effect, and the teardown has to clear it again.
 */
#include "game/analytics/custom_analytics.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "platform/analytics_service/analytics_service.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

// A headless device and the analytics service of one run, with the lines of its log from the moment
// the device is open.
class CustomAnalyticsTest : public ::testing::Test {
protected:
    // The capture is a member and already listens while the device and the service are built.
    // Clearing it as the last step drops the lines of that start-up, so the tests can compare the
    // whole log exactly.
    CustomAnalyticsTest() {
        eng::DeviceOptions options;
        options.dataDir = dir / "data";
        options.assetsDir = dir / "assets";
        options.headless = true;
        options.logToFile = false;
        device = std::make_unique<eng::Device>(std::move(options), log);
        service = std::make_unique<plat::AnalyticsService>(dir / "analytics.jsonl", log);
        captured.clear();
    }
    // The statics outlive the fixture. Without this reset the tests that expect a refusal before
    // use() would depend on which test ran before them in the same process.
    void TearDown() override { eng::resetStatics(); }

    void use() { CustomAnalytics::use(*service, *device); }

    // Declaration order matters: members are destroyed in reverse, so the service and the device
    // go before the log they were given, and the temporary folder goes last.
    test::TempDir dir;
    eng::Log log;
    eng::LogCapture captured{log};
    std::unique_ptr<eng::Device> device;
    std::unique_ptr<plat::AnalyticsService> service;
};

// One call with everything it should leave behind. The log lines are split in two because a
// failing send still leaves the first part but none of the second.
struct ReportCase {
    const char* name;
    const char* operation;  // as the refusal before `use` names it
    std::function<void()> call;
    std::string event;
    Lines before;  // log lines written before the event is sent
    Lines after;
};

// The event name and the log text are separate strings: the call with "Play " and an empty level
// sends "level_started_Play _" but logs "level_startedPlay _". Blanks are kept by the two-argument
// start and by the notification call. The other calls turn each blank into one underscore, so
// "Boss  fight" with two blanks becomes "Boss__fight". Where a world is passed it stays out of the
// event name.
const std::vector<ReportCase> kReports = {
    {"StartedKeepsTheTrailingBlankOfPlay",
     "logLevelStarted",
     [] { CustomAnalytics::logLevelStarted("Play ", ""); },
     "level_started_Play _",
     {"level  Play "},
     {"Analytics: level_startedPlay _", "Analytics: logLevelStarted:Play :"}},
    {"StartedWithALevelIndex",
     "logLevelStarted",
     [] { CustomAnalytics::logLevelStarted("Select_Level", "6"); },
     "level_started_Select_Level_6",
     {"level  Select_Level"},
     {"Analytics: level_startedSelect_Level_6", "Analytics: logLevelStarted:Select_Level:6"}},
    {"StartedInAWorldReplacesBlanksAndLeavesTheWorldOut",
     "logLevelStarted",
     [] { CustomAnalytics::logLevelStarted("City One", "Level 3", "2"); },
     "level_started_Level_3_2",
     {},
     {"Analytics: level_startedLevel_3_2"}},
    {"FailedReplacesBlanks",
     "logLevelFailed",
     [] { CustomAnalytics::logLevelFailed("Level 3", "2"); },
     "level_failed_Level_3_2",
     {},
     {"Analytics: level_failed_Level_3_2"}},
    {"FailedInAWorldLogsTheWorldAsGiven",
     "logLevelFailed",
     [] { CustomAnalytics::logLevelFailed("City One", "Level 3", "2"); },
     "level_failed_Level_3_2",
     {},
     {"Analytics: level_failed_Level_3_2", "Analytics: logLevelFailed:City One:Level_3:2"}},
    {"CompletedReplacesEveryBlank",
     "logLevelCompleted",
     [] { CustomAnalytics::logLevelCompleted("Boss  fight", "4"); },
     "level_completed_Boss__fight_4",
     {},
     {"Analytics: level_completed_Boss__fight_4"}},
    {"CompletedInAWorldLeavesTheWorldOut",
     "logLevelCompleted",
     [] { CustomAnalytics::logLevelCompleted("City One", "Level 3", "2"); },
     "level_completed_Level_3_2",
     {},
     {"Analytics: level_completed_Level_3_2"}},
    {"DesignEventReplacesBlanks",
     "logDesignEvent",
     [] { CustomAnalytics::logDesignEvent("level menu opened"); },
     "level_menu_opened",
     {},
     {"Analytics: level_menu_opened"}},
    {"NotificationOpenedKeepsBlanks",
     "logNotificationOpened",
     [] { CustomAnalytics::logNotificationOpened("Notification Opened"); },
     "Open_Notification Opened",
     {"level  Notification Opened"},
     {"Analytics: Open_Notification Opened"}},
};

// The text ends in a newline because it is compared with the complete stderr output. It names the
// operation without its arguments, so overloads of one call share the same refusal.
std::string refusal(const std::string& operation) {
    return "CustomAnalytics::" + operation +
           " called with no analytics service in use (CustomAnalytics::use hands it over); ignored\n";
}

// The first list is taken by value and extended, so the table row it was copied from stays
// unchanged for the other tests.
Lines joined(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The three tests below run once for each row of kReports, each time with a new fixture: nine rows
// give 27 tests.
class ReportTest : public CustomAnalyticsTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportTest, SendsExactlyItsEventAndWritesItsLinesInOrder) {
    use();
    GetParam().call();
    // Comparing the whole list rather than searching it also catches an event that is sent twice.
    EXPECT_EQ(service->events(), Lines{GetParam().event});
    EXPECT_EQ(captured.texts(), joined(GetParam().before, GetParam().after));
    for (const eng::LogLine& line : captured.lines()) EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
}

// The failure is set on the service itself, so the call runs its normal path up to the send. For
// the "Play " row the log then holds "level  Play " and the error line, and neither of the two
// lines that follow a successful send. The call has to absorb the failure, as game code is not
// expected to catch anything.
TEST_P(ReportTest, AFailingServiceIsLoggedWithItsDescriptionAndGoesNoFurther) {
    use();
    service->setFailure("analytics backend unreachable: HTTP 503 from the collector");
    EXPECT_NO_THROW(GetParam().call());
    EXPECT_TRUE(service->events().empty());
    EXPECT_EQ(captured.texts(),
              joined(GetParam().before,
                     {"Analytics: Error in Analytics: analytics backend unreachable: HTTP 503 from the collector"}));
}

TEST_P(ReportTest, BeforeUseItIsRefusedOnStderrAndSendsNothing) {
    ::testing::internal::CaptureStderr();
    // The fixture has already built a service, but use() has not handed it over. The refusal goes
    // to stderr and not to the log, which is why the captured log must stay empty.
    GetParam().call();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), refusal(GetParam().operation));
    EXPECT_TRUE(service->events().empty());
    EXPECT_TRUE(captured.texts().empty());
}

INSTANTIATE_TEST_SUITE_P(CustomAnalytics, ReportTest, ::testing::ValuesIn(kReports), test::caseNames());

TEST_F(CustomAnalyticsTest, TheEventReachesTheServicesObserversAsBuilt) {
    use();
    Lines seen;
    // The list is declared before the connection, so it outlives the observer that writes to it by
    // reference.
    const eng::Connection observer = service->sent().connect([&](const std::string& name) { seen.push_back(name); });
    CustomAnalytics::logLevelStarted("GP_Success", "3");
    CustomAnalytics::logNotificationOpened("Click");
    EXPECT_EQ(seen, (Lines{"level_started_GP_Success_3", "Open_Click"}));
}

// Covers two ways of losing the service. First the statics are reset while the service still
// lives, so its event list can be checked for silence. Then the service is handed over again and
// destroyed without a reset, and the next call must notice that and refuse with the same text.
TEST_F(CustomAnalyticsTest, OnceTheRunIsOverOrResetNothingReachesTheGoneService) {
    use();
    eng::resetStatics();
    ::testing::internal::CaptureStderr();
    CustomAnalytics::logDesignEvent("after reset");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), refusal("logDesignEvent"));
    EXPECT_TRUE(service->events().empty());

    use();
    // This is the pointer's own reset: it destroys the service while CustomAnalytics has not been
    // told.
    service.reset();
    ::testing::internal::CaptureStderr();
    CustomAnalytics::logDesignEvent("after the run");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), refusal("logDesignEvent"));
    EXPECT_TRUE(captured.texts().empty());
}

// The stored "ConsentValue" before each read (none: left as it is) and what the read returns.
struct ConsentStep {
    std::optional<int> stored;
    int expected;
};

// All steps of a case run in one test against the same device, so a value cached by one step is
// still there for the next.
struct ConsentCase {
    const char* name;
    std::vector<ConsentStep> steps;
};

class ConsentTest : public CustomAnalyticsTest, public ::testing::WithParamInterface<ConsentCase> {};

// In the case that starts with 1, the reads return 1, 0, 1 and 7 as the store changes. The last
// step stores 1 again but still reads 7, because 7 is at least two and is no longer read from the
// store.
TEST_P(ConsentTest, ReadsTheStoreUntilTheValueIsTwoOrMoreAndThenKeepsIt) {
    use();
    // The value before any read is -1, which differs from the 0 that a read returns when nothing
    // is stored.
    ASSERT_EQ(CustomAnalytics::ConsentValue, -1) << "nothing read yet";
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const ConsentStep& step = GetParam().steps[i];
        if (step.stored) device->prefs().setInt("ConsentValue", *step.stored);
        EXPECT_EQ(CustomAnalytics::getConsentValue(), step.expected) << "read " << i + 1;
        // The static field follows each read, including values below two that the next read will
        // replace.
        EXPECT_EQ(CustomAnalytics::ConsentValue, step.expected) << "read " << i + 1;
    }
    EXPECT_TRUE(service->events().empty());
}

// An empty first element leaves the store untouched. In the first case two reads of an empty store
// give 0, and the 3 stored afterwards is still picked up, so that 0 was not kept. The last case
// marks the boundary, with 2 kept although 0 is stored later.
INSTANTIATE_TEST_SUITE_P(
    CustomAnalytics, ConsentTest,
    ::testing::Values(ConsentCase{"NothingStoredReadsZeroAndIsReadAgain", {{{}, 0}, {{}, 0}, {3, 3}}},
                      ConsentCase{"FiveIsKeptAfterTheStoreChanges", {{5, 5}, {1, 5}, {0, 5}}},
                      ConsentCase{"OneIsReadAfreshEachCall", {{1, 1}, {0, 0}, {1, 1}, {7, 7}, {1, 7}}},
                      ConsentCase{"TwoIsTheFirstValueKept", {{2, 2}, {0, 2}}}),
    test::caseNames());

TEST_F(CustomAnalyticsTest, ConsentBeforeUseIsRefusedAndStaysUnread) {
    // A real value is stored so that a read which slipped past the refusal would return 1 and not
    // -1.
    device->prefs().setInt("ConsentValue", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(CustomAnalytics::getConsentValue(), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), refusal("getConsentValue"));
}

TEST_F(CustomAnalyticsTest, ResetForgetsTheCachedConsentValue) {
    use();
    // The value must be two or more here. A smaller one would be read afresh anyway, and the test
    // could not tell a forgotten cache from a normal read.
    device->prefs().setInt("ConsentValue", 5);
    ASSERT_EQ(CustomAnalytics::getConsentValue(), 5);
    eng::resetStatics();
    EXPECT_EQ(CustomAnalytics::ConsentValue, -1);
    use();
    device->prefs().setInt("ConsentValue", 1);
    EXPECT_EQ(CustomAnalytics::getConsentValue(), 1);
}

}  // namespace
