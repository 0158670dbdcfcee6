/*
 * Runs the messaging service on a real headless runtime and checks on which frame dependency
 * results, tokens and messages arrive. Each world has its own temporary folders, so it behaves
 * like a separate install. Listeners write what they receive, with the frame number, into one list
 * of texts, and the tests compare that list after stepping. Messages come either from deliver or
 * from files in the inbox folder, and both wait until somebody listens.
 */
#include "platform/messaging/messaging_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace plat {
namespace {

using ::testing::ElementsAre;

// A runtime on its own folders, with the messaging availability written in its settings file.
struct MessagingWorld {
    // The order of the members matters for destruction: the service goes before the runtime it was
    // built on, and the folder goes last.
    test::TempDir dir;
    std::unique_ptr<eng::Runtime> runtime;
    std::unique_ptr<plat::MessagingService> messaging;
    std::vector<std::string> events;

    // The settings file has to be written before the runtime is built on that folder. The fixed
    // seed makes the token of a fresh install the same each time.
    explicit MessagingWorld(bool available = true, std::uint32_t seed = 7) {
        test::writeFile(dir / "assets/vorn17.ini",
                        std::string("[messaging]\navailable = ") + (available ? "true" : "false") + "\n");
        eng::DeviceOptions device;
        device.dataDir = dir / "data";
        device.assetsDir = dir / "assets";
        device.headless = true;
        device.logToFile = false;
        runtime = std::make_unique<eng::Runtime>(eng::RuntimeOptions{.device = std::move(device)});
        messaging = std::make_unique<plat::MessagingService>(*runtime, plat::MessagingOptions{.tokenSeed = seed});
    }

    std::filesystem::path inboxFile(const std::string& name) const { return dir / "data/inbox" / name; }
    eng::Connection listen(const std::string& who) {
        return messaging->subscribeMessageReceived([this, who](const plat::PushMessage& m) {
            // Builds texts such as late:a@121: listener, sender, an opened mark if set, the data
            // values in order, then the frame of arrival. One comparison thus covers content,
            // order and timing.
            std::string text = who + ":" + m.sender + (m.opened ? "(opened)" : "");
            for (const auto& value : m.data.values()) text += " " + value;
            events.push_back(text + "@" + std::to_string(runtime->clock().frameCount()));
        });
    }
};

// The world is a plain struct so that a test can also build one by itself, with other settings or
// as a second install.
struct MessagingTest : ::testing::Test, MessagingWorld {};

struct DependencyCase {
    bool available;
    plat::DependencyStatus status;
};

class DependencyCheckTest : public ::testing::TestWithParam<DependencyCase> {};

TEST_P(DependencyCheckTest, CompletesOnTheNextFrameWithTheSettingsAvailability) {
    MessagingWorld f(GetParam().available);
    f.runtime->step();
    const plat::DependencyCheck check = f.messaging->checkDependencies();
    // Not done in the frame that asked, even though the setting is already known, so callers can
    // rely on the answer arriving later.
    EXPECT_FALSE(check.isDone());
    f.runtime->step();
    ASSERT_TRUE(check.isDone());
    EXPECT_EQ(check.status(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Settings, DependencyCheckTest,
                         ::testing::Values(DependencyCase{true, plat::DependencyStatus::Available},
                                           DependencyCase{false, plat::DependencyStatus::Unavailable}),
                         test::caseNames([](const DependencyCase& c) {
                             // The cases carry no name field, so the test name is derived from the
                             // flag.
                             return c.available ? "Available" : "Unavailable";
                         }));

TEST_F(MessagingTest, EachTokenSubscriberGetsTheTokenOnceInTheFrameAfterSubscribing) {
    std::vector<std::string> tokens;
    const eng::Connection a =
        messaging->subscribeTokenReceived([&](const std::string& t) { tokens.push_back("a:" + t); });
    // Disconnected before a frame has run, so this subscriber must never be called; the size check
    // after the step proves it.
    messaging->subscribeTokenReceived([&](const std::string& t) { tokens.push_back("b:" + t); }).disconnect();
    EXPECT_TRUE(tokens.empty());
    runtime->step();
    ASSERT_EQ(tokens.size(), 1u);
    const std::string token = messaging->token();
    EXPECT_EQ(tokens[0], "a:" + token);
    EXPECT_EQ(token.size(), 32u);

    const eng::Connection c =
        messaging->subscribeTokenReceived([&](const std::string& t) { tokens.push_back("c:" + t); });
    // Three frames rather than one, to show that the late subscriber gets the token once and the
    // first is not called again.
    runtime->step(3);
    EXPECT_THAT(tokens, ElementsAre("a:" + token, "c:" + token));
}

TEST_F(MessagingTest, TheTokenIsKeptForTheInstallAndTheSeedMakesAFreshInstallRepeatable) {
    const std::string first = messaging->token();
    messaging.reset();
    // The different seed is what gives the test its force: an equal token can then only come from
    // what the first service stored, not from being generated again.
    messaging = std::make_unique<plat::MessagingService>(*runtime, plat::MessagingOptions{.tokenSeed = 99});
    EXPECT_EQ(messaging->token(), first) << "a second run of the same install keeps its token";

    MessagingWorld otherInstall;
    EXPECT_EQ(otherInstall.messaging->token(), first) << "same seed, fresh folder, same token";
}

TEST_F(MessagingTest, DeliveredMessagesArriveInTheNextFrameInOrderWithTheirData) {
    // Uses up frame 1, so messages delivered before the next step are stamped with frame 2.
    runtime->step();
    const eng::Connection game = listen("game");
    messaging->deliver({"promo", {{"link", "https://a.example"}, {"also", "https://b.example"}}, true});
    messaging->deliver({"news", {}, false});
    EXPECT_TRUE(events.empty());
    runtime->step();
    EXPECT_THAT(events, ElementsAre("game:promo(opened) https://a.example https://b.example@2", "game:news@2"));
}

TEST_F(MessagingTest, UnsubscribingStopsDeliveryAndMessagesWaitForTheNextListener) {
    eng::Connection first = listen("first");
    messaging->deliver({"one", {}, false});
    runtime->step();
    first.disconnect();
    messaging->deliver({"two", {}, false});
    // Frames 2 to 6 pass with no listener. The message is kept rather than dropped, and reaches
    // the second listener in frame 7.
    runtime->step(5);
    EXPECT_THAT(events, ElementsAre("first:one@1"));

    const eng::Connection second = listen("second");
    runtime->step();
    EXPECT_THAT(events, ElementsAre("first:one@1", "second:two@7"));
}

TEST_F(MessagingTest, InboxFilesArriveOnceInNameOrderOnTheOnceASecondLook) {
    const eng::Connection game = listen("game");
    test::writeFile(inboxFile("b.json"), R"({"sender": "b"})");
    test::writeFile(inboxFile("a.json"), R"({"sender": "a", "data": {"url": "https://x.example"}, "opened": true})");
    runtime->step();  // frame 1: the first look
    EXPECT_THAT(events, ElementsAre("game:a(opened) https://x.example@1", "game:b@1"));
    EXPECT_FALSE(std::filesystem::exists(inboxFile("a.json")));

    test::writeFile(inboxFile("c.json"), R"({"sender": "c"})");
    runtime->clock().setTimeScale(0);  // a paused game still gets its messages: the look runs on real time
    // These 59 frames reach 59/60 of a second after the first look, one frame short of the next,
    // so the new file must still be waiting.
    runtime->step(59);                 // frames 2 to 60: less than a second since the first look
    EXPECT_EQ(events.size(), 2u);
    runtime->step();  // frame 61: one second of real time later
    EXPECT_THAT(events, ElementsAre("game:a(opened) https://x.example@1", "game:b@1", "game:c@61"));
    // Two more seconds bring further looks, and none may deliver a file again.
    runtime->step(120);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(MessagingTest, WhileNobodyListensInboxFilesStayOnDisk) {
    test::writeFile(inboxFile("a.json"), R"({"sender": "a"})");
    // Long enough for two looks if there were a listener. The files survive on disk, and the first
    // frame after subscribing, 121, delivers them without waiting out another second.
    runtime->step(120);
    EXPECT_TRUE(std::filesystem::exists(inboxFile("a.json")));
    const eng::Connection late = listen("late");
    runtime->step();
    EXPECT_THAT(events, ElementsAre("late:a@121"));
}

TEST_F(MessagingTest, AMalformedInboxFileIsSetAsideAndTheRunGoesOn) {
    eng::LogCapture capture(runtime->log());
    const eng::Connection game = listen("game");
    test::writeFile(inboxFile("a.json"), "{ broken");
    test::writeFile(inboxFile("b.json"), R"({"sender": "b"})");
    // Frame 61 is the second look, so a rejected file that was picked up again would show as a
    // second log line.
    runtime->step(61);
    EXPECT_THAT(events, ElementsAre("game:b@1"));
    EXPECT_TRUE(std::filesystem::exists(inboxFile("a.json.rejected")));
    EXPECT_EQ(capture.lines().size(), 1u);
}

}  // namespace
}  // namespace plat
