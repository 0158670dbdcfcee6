/*
 * Feeds push messages to a handler component in a live scene and checks the three things that come
 * out: log lines, analytics events and opened links. A message enters through deliver() or as a
 * file in the inbox folder, and a later frame hands it to the handler. The handler listens only
 * after the service's availability check has passed, so MessagingHandler runs those frames before
 * a test sends anything. A tapped message has its links opened, while one received in front is
 * only logged and reported.
 */
#include "game/messaging/messaging_initial.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "platform/messaging/push_message.h"
#include "support/case_names.h"
#include "support/live_scene.h"
#include "support/messaging_world.h"

namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// Compared by count, so a test can tell one announcement from a repeated one or from none.
constexpr const char* kReady = "Messaging: the messaging service is ready; listening for push messages";

// The handler on an object of a live scene; two frames on, the check has passed and it listens.
struct MessagingHandler : test::MessagingWorld {
    explicit MessagingHandler(bool available = true) : MessagingWorld(available) {
        eng::Scene& scene = test::liveEmptyScene(*runtime);
        holder = scene.createObject("MessagingInitial");
        holder->addComponent<MessagingInitial>();
        step(2);
    }

    /// Delivers `message` and runs the frame that hands it over.
    void receive(plat::PushMessage message) {
        messaging->deliver(std::move(message));
        step();
    }

    // Kept so that a test can destroy the object, and the component with it, while the service
    // lives on.
    eng::Object* holder = nullptr;
};

// `message` lists sender, data pairs and whether the user tapped it. `events` starts with one
// entry for the message itself, followed by one "Open_Click" for each link opened. `errorLines` is
// the full Error-level log in order: sender, number of values, then each value.
struct MessageCase {
    const char* name;
    plat::PushMessage message;
    std::vector<std::string> events;
    std::vector<std::string> linksOpened;
    std::vector<std::string> errorLines;
};

class MessageReceivedTest : public ::testing::TestWithParam<MessageCase> {};

// The lists are compared in full and in order. Two links in a tapped message give three events,
// two opened links and four log lines, while the same kind of message received in front opens
// nothing.
TEST_P(MessageReceivedTest, LogsReportsAndOpensTheLinksOfATappedOneInOrder) {
    const MessageCase& c = GetParam();
    MessagingHandler world;
    world.receive(c.message);

    EXPECT_THAT(world.events(), ElementsAreArray(c.events));
    EXPECT_THAT(world.links, ElementsAreArray(c.linksOpened));
    EXPECT_THAT(world.lines(eng::LogLevel::Error), ElementsAreArray(c.errorLines));
    // Only refusal lines are ruled out; other warnings may appear.
    EXPECT_THAT(world.lines(eng::LogLevel::Warning), Each(Not(StartsWith("Messaging: refused"))));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageReceivedTest,
    ::testing::Values(
        MessageCase{
            "TappedWithTwoLinks",
            {"news", {{"link", "https://127.0.0.1/event"}, {"store", "market://details?id=org.vorn17.game"}}, true},
            {"Open_Notification_Opened", "Open_Click", "Open_Click"},
            {"https://127.0.0.1/event", "market://details?id=org.vorn17.game"},
            {"Received a new message from: news", "Received a new message Data Value: (2 values)",
             "Received a new message Data Value: https://127.0.0.1/event",
             "Received a new message Data Value: market://details?id=org.vorn17.game"}},
        MessageCase{"ReceivedInFrontWithALink",
                    {"news", {{"link", "https://127.0.0.1/event"}}, false},
                    {"Open_Notification_Received"},
                    {},
                    {"Received a new message from: news", "Received a new message Data Value: (1 value)",
                     "Received a new message Data Value: https://127.0.0.1/event"}},
        MessageCase{"TappedWithoutData",
                    {"", {}, true},
                    {"Open_Notification_Opened"},
                    {},
                    {"Received a new message from: ", "Received a new message Data Value: (0 values)"}},
        MessageCase{"MailLinkOpened",
                    {"support", {{"mail", "mailto:help@vorn17.example"}}, true},
                    {"Open_Notification_Opened", "Open_Click"},
                    {"mailto:help@vorn17.example"},
                    {"Received a new message from: support", "Received a new message Data Value: (1 value)",
                     "Received a new message Data Value: mailto:help@vorn17.example"}}),
    test::caseNames());

struct HostileCase {
    const char* name;
    std::string link;
    std::string shownInLog;  // the link as the log lines write it
};

class HostileLinkTest : public ::testing::TestWithParam<HostileCase> {};

// The bad link comes before the good one, so this also shows that a refusal does not end the
// handling of the message. Only the good link earns a click event.
TEST_P(HostileLinkTest, IsRefusedWithOneWarningWhileTheSafeLinkBesideItOpens) {
    const HostileCase& c = GetParam();
    MessagingHandler world;
    world.receive({"news", {{"bad", c.link}, {"good", "https://127.0.0.1/ok"}}, true});

    EXPECT_THAT(world.links, ElementsAre("https://127.0.0.1/ok"));
    EXPECT_THAT(world.events(), ElementsAre("Open_Notification_Opened", "Open_Click")) << "no click for a refused link";
    EXPECT_THAT(world.lines(eng::LogLevel::Warning),
                ElementsAre("Messaging: refused to open the push message's link \"" + c.shownInLog +
                            "\": only http and https links with a host, mailto: and market: links are opened"));
    // The value is logged although its link is refused, in the same escaped form that the warning
    // uses.
    EXPECT_EQ(world.count("Received a new message Data Value: " + c.shownInLog), 1) << "logged, never as raw text";
}

INSTANTIATE_TEST_SUITE_P(
    Links, HostileLinkTest,
    ::testing::Values(HostileCase{"LocalFile", "file:///etc/passwd", "file:///etc/passwd"},
                      HostileCase{"Script", "javascript:alert(document.cookie)", "javascript:alert(document.cookie)"},
                      HostileCase{"UpperCaseScript", "JavaScript:alert(1)", "JavaScript:alert(1)"},
                      HostileCase{"AndroidIntent", "intent://scan/#Intent;scheme=zxing;end",
                                  "intent://scan/#Intent;scheme=zxing;end"},
                      HostileCase{"PlainText", "Big sale this weekend", "Big sale this weekend"},
                      HostileCase{"NewlineForgingALogLine", "https://127.0.0.1/\n[error] forged",
                                  "https://127.0.0.1/\\x0a[error] forged"},
                      HostileCase{"WebLinkWithoutHost", "https:///etc/passwd", "https:///etc/passwd"}),
    test::caseNames());

// Three more frames follow the two of the setup, so a token or ready line written again on a later
// frame would raise the counts above 1.
TEST(MessagingInitialTest, LogsTheTokenOnceAndSaysItIsReady) {
    MessagingHandler world;
    world.step(3);
    EXPECT_EQ(world.count(kReady), 1);
    EXPECT_EQ(world.count("Received Registration Token: " + world.messaging->token()), 1);
}

TEST(MessagingInitialTest, AStoredTokenIsLoggedWithItsControlCharactersEscaped) {
    test::MessagingWorld world;
    // Written before the component is added, so the stored token is there when it is read.
    // MessagingHandler would be too late, as its constructor adds the component and runs two
    // frames.
    test::writeFile(world.dir / "data" / plat::MessagingService::kTokenFile, "abc\x1b[2J\n");
    test::liveEmptyScene(*world.runtime).createObject("MessagingInitial")->addComponent<MessagingInitial>();
    world.step(3);
    EXPECT_EQ(world.count("Received Registration Token: abc\\x1b[2J"), 1);
}

// The message and the 120 frames after it give the handler room to subscribe late or check again.
// One "not available" line and empty lists show that it does neither.
TEST(MessagingInitialTest, AnUnavailableServiceIsNeverSubscribedOrCheckedAgain) {
    MessagingHandler world(false);
    world.receive({"news", {{"link", "https://127.0.0.1/event"}}, true});
    world.step(120);

    EXPECT_EQ(world.count("Messaging: the messaging service is not available on this device; push messages are not "
                          "used in this run"),
              1);
    EXPECT_EQ(world.count(kReady), 0);
    EXPECT_THAT(world.events(), IsEmpty());
    EXPECT_THAT(world.links, IsEmpty());
    EXPECT_THAT(world.lines(eng::LogLevel::Error), IsEmpty()) << "no message handled, no token logged";
}

TEST(MessagingInitialTest, UnsubscribesWhenDestroyedSoLaterMessagesWaitForTheNextHandler) {
    MessagingHandler world;
    world.holder->scene().destroy(world.holder);
    // Lets the destruction take effect before the message is delivered, so no handler is left to
    // hear it.
    world.step();
    world.receive({"news", {{"link", "https://127.0.0.1/event"}}, true});
    world.step(3);
    EXPECT_THAT(world.events(), IsEmpty());
    EXPECT_THAT(world.links, IsEmpty());

    // The message was kept, not lost: the next handler hears it, once.
    world.runtime->activeScene()->createObject("MessagingInitial")->addComponent<MessagingInitial>();
    world.step(3);
    EXPECT_THAT(world.events(), ElementsAre("Open_Notification_Opened", "Open_Click"));
    EXPECT_THAT(world.links, ElementsAre("https://127.0.0.1/event"));
}

// Sends 1800 tapped messages over 180 frames and records when each link opens. The cap is then
// checked both ways: no one-second span may exceed it, and the total must reach three times the
// cap.
TEST(MessagingInitialTest, AFloodOfTappedMessagesOpensAtMostTheCapOfLinksASecond) {
    constexpr std::size_t kCap = plat::MessagingService::kMaxLinksPerSecond;
    MessagingHandler world;
    std::vector<double> openedAt;
    const eng::Connection timing = world.runtime->device().links().opened().connect(
        [&](const std::string&) { openedAt.push_back(world.runtime->clock().realtimeSinceStartup()); });

    // Three seconds of ten tapped messages a frame.
    for (int frame = 0; frame < 180; ++frame) {
        for (int i = 0; i < 10; ++i)
            world.messaging->deliver({"flood", {{"link", "https://127.0.0.1/" + std::to_string(frame)}}, true});
        world.step();
    }

    // Starts a span at each opening instead of cutting time into fixed seconds, so a burst across
    // the boundary between two seconds is caught as well.
    for (const double start : openedAt) {
        // The span excludes its end and is shortened by the clock's epsilon, so a link opened one
        // second later is not counted in it through rounding.
        const auto inTheSecond = std::count_if(openedAt.begin(), openedAt.end(), [&](double t) {
            return t >= start && t < start + 1.0 - eng::Clock::kEpsilon;
        });
        EXPECT_LE(static_cast<std::size_t>(inTheSecond), kCap) << "in the second from " << start;
    }
    EXPECT_EQ(openedAt.size(), 3 * kCap) << "the cap is reached every second, not a one-off";
    EXPECT_EQ(std::count(world.events().begin(), world.events().end(), "Open_Click"),
              static_cast<long>(openedAt.size()))
        << "a click is sent only for a link opened";
    const std::vector<std::string> warnings = world.lines(eng::LogLevel::Warning);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.starts_with("Messaging: not opening"); }),
              3)
        << "one line for each second links were refused in, not one a link";
}

TEST(MessagingInitialTest, ANewlineInAnInboxMessageIsEscapedAndItsLinkNeverAskedFor) {
    MessagingHandler world;
    // In the raw string literals \n stays a backslash and an n, which is valid JSON. The newline
    // comes into being only when the file is parsed, so the escaping is tested on a decoded value.
    test::writeFile(world.messaging->inbox().folder() / "1.json",
                    R"({"sender": "news\n[error] forged", "data": {"link": "https://127.0.0.1/\n[error] forged"},)"
                    R"( "opened": true})");
    // Nothing is delivered by hand here: the file has to be picked up from the folder within these
    // 61 frames, just over a second.
    world.step(61);

    EXPECT_THAT(world.links, IsEmpty());
    EXPECT_EQ(world.count("Received a new message from: news\\x0a[error] forged"), 1);
    EXPECT_EQ(world.count("Received a new message Data Value: https://127.0.0.1/\\x0a[error] forged"), 1);
    // Goes through all captured lines, not just the two counted above, so a raw newline in any
    // other line fails too.
    for (const std::string& line : world.log->texts()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

}  // namespace
