#include "platform/messaging/inbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/device/log.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace plat {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

TEST(PushDataTest, KeepsInsertionOrderAndReplacesInPlace) {
    plat::PushData data{{"z", "1"}, {"a", "2"}};
    data.set("m", "3");
    data.set("z", "4");
    EXPECT_THAT(data.values(), ElementsAre("4", "2", "3"));
    EXPECT_THAT(data, ElementsAre(Pair("z", "4"), Pair("a", "2"), Pair("m", "3")));
    ASSERT_NE(data.find("a"), nullptr);
    EXPECT_EQ(*data.find("a"), "2");
    EXPECT_EQ(data.find("b"), nullptr);
}

TEST(InboxParseTest, ReadsEveryFieldAndKeepsTheDataOrderOfTheFile) {
    std::string error;
    const auto message = plat::Inbox::parse(
        R"({"sender": "news", "opened": true, "data": {"second": "https://b.example", "first": "https://a.example"}})",
        error);
    ASSERT_TRUE(message) << error;
    EXPECT_EQ(message->sender, "news");
    EXPECT_TRUE(message->opened);
    EXPECT_THAT(message->data.values(), ElementsAre("https://b.example", "https://a.example"));
}

TEST(InboxParseTest, EveryKeyMayBeLeftOut) {
    std::string error;
    const auto message = plat::Inbox::parse("{}", error);
    ASSERT_TRUE(message) << error;
    EXPECT_EQ(*message, plat::PushMessage{});
}

struct BadMessage {
    const char* name;
    const char* text;
    const char* error;
};

class InboxParseRefusesTest : public ::testing::TestWithParam<BadMessage> {};

TEST_P(InboxParseRefusesTest, SaysWhy) {
    std::string error;
    EXPECT_FALSE(plat::Inbox::parse(GetParam().text, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, InboxParseRefusesTest,
    ::testing::Values(BadMessage{"Unclosed", "{\"sender\": \"x\"", "not JSON"}, BadMessage{"Empty", "", "not JSON"},
                      BadMessage{"Array", "[1, 2]", "not a JSON object"},
                      BadMessage{"SenderNotAString", "{\"sender\": 7}", "\"sender\" is not a string"},
                      BadMessage{"OpenedNotABool", "{\"opened\": \"yes\"}", "\"opened\" is not true or false"},
                      BadMessage{"DataNotAnObject", "{\"data\": [\"x\"]}", "\"data\" is not an object"},
                      BadMessage{"DataValueNotAString", "{\"data\": {\"n\": 5}}", "data value \"n\" is not a string"}),
    test::caseNames());

struct InboxTest : ::testing::Test {
    test::TempDir dir;
    eng::Log log;
    eng::LogCapture capture{log};
    plat::Inbox inbox{dir / "inbox", log};

    void drop(const std::string& name, const std::string& text) { test::writeFile(inbox.folder() / name, text); }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(inbox.folder())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(InboxTest, DeliversEachFileOnceInNameOrderAndDeletesIt) {
    ASSERT_TRUE(std::filesystem::is_directory(inbox.folder())) << "the inbox makes its folder for the writers";
    drop("b.json", R"({"sender": "second"})");
    drop("a.json", R"({"sender": "first"})");
    drop("notes.txt", "not a message: left alone");

    const auto messages = inbox.collect();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].sender, "first");
    EXPECT_EQ(messages[1].sender, "second");
    EXPECT_THAT(files(), ElementsAre("notes.txt"));
    EXPECT_TRUE(inbox.collect().empty());
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(InboxTest, AMalformedFileIsMovedAsideWithOneLineAndTheOthersStillArrive) {
    drop("1.json", R"({"sender": "ok"})");
    drop("2.json", R"({"data": {"n": 5}})");
    drop("3.json", R"({"sender": "also ok"})");

    const auto messages = inbox.collect();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].sender, "also ok");
    EXPECT_THAT(files(), ElementsAre("2.json.rejected"));
    EXPECT_THAT(capture.texts(), ElementsAre("Messaging: inbox file 2.json is not a message (data value \"n\" is "
                                             "not a string); moved to 2.json.rejected"));
    EXPECT_TRUE(inbox.collect().empty());
    EXPECT_EQ(capture.lines().size(), 1u);
}

}  // namespace
}  // namespace plat
