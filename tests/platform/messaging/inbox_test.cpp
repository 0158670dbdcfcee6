/*
 * Checks how push messages are read from JSON and collected from a folder. The first tests call
 * the parser directly and compare the message or the exact error text. The others drop files into
 * a temporary inbox, call collect and look at three results together: the messages returned, the
 * files left in the folder and the lines logged. A good file is delivered and deleted, while a
 * refused one is renamed and reported once without holding up its neighbours.
 */
#include "platform/messaging/inbox.h"

#include <algorithm>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/device/log.h"
#include "support/case_names.h"
#include "support/hostile_files.h"
#include "support/temp_dir.h"

namespace plat {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Setting an existing key keeps its place and changes only the value, so z stays first with 4,
// while the new key m goes to the end.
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

// The keys are written in reverse alphabetical order on purpose: a container that sorts its keys
// would hand the values back the other way round.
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

// The text holds more brackets than the nesting cap of 8, so counting them without regard to
// strings would refuse it. The escaped quote in the middle must not end the string either, or the
// brackets after it would count.
TEST(InboxParseTest, BracketsInsideTextDoNotCountAsNesting) {
    std::string error;
    const auto message = plat::Inbox::parse(R"({"sender": "[[[[[[[[[[{{{{{{{{{{\"[[[["})", error);
    ASSERT_TRUE(message) << error;
    EXPECT_EQ(message->sender, "[[[[[[[[[[{{{{{{{{{{\"[[[[");
}

// The input is also unclosed, so the error shows that the depth check comes before the verdict on
// the syntax. It also has to stop early, since recursing ten million levels would exhaust the
// stack.
TEST(InboxParseTest, TenMillionOpeningsAreRefusedAtTheCap) {
    std::string error;
    EXPECT_FALSE(plat::Inbox::parse(std::string(10'000'000, '['), error));
    EXPECT_EQ(error, "nested deeper than 8");
}

TEST(InboxParseTest, EveryKeyMayBeLeftOut) {
    std::string error;
    const auto message = plat::Inbox::parse("{}", error);
    ASSERT_TRUE(message) << error;
    EXPECT_EQ(*message, plat::PushMessage{});
}

// A text the parser must refuse, with the exact error it must give.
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

// In the last case the outer object is level 1 and the eight arrays reach level 9, one past the
// cap. Its data is also of the wrong type, so the expected text shows that depth is judged before
// field types.
INSTANTIATE_TEST_SUITE_P(
    Malformed, InboxParseRefusesTest,
    ::testing::Values(BadMessage{"Unclosed", "{\"sender\": \"x\"", "not JSON"}, BadMessage{"Empty", "", "not JSON"},
                      BadMessage{"Array", "[1, 2]", "not a JSON object"},
                      BadMessage{"SenderNotAString", "{\"sender\": 7}", "\"sender\" is not a string"},
                      BadMessage{"OpenedNotABool", "{\"opened\": \"yes\"}", "\"opened\" is not true or false"},
                      BadMessage{"DataNotAnObject", "{\"data\": [\"x\"]}", "\"data\" is not an object"},
                      BadMessage{"DataValueNotAString", "{\"data\": {\"n\": 5}}", "data value \"n\" is not a string"},
                      BadMessage{"NestedOnePastTheCap", "{\"data\": [[[[[[[[]]]]]]]]}", "nested deeper than 8"}),
    test::caseNames());

// An inbox on a temporary folder of its own. The members depend on their order: the folder and the
// log must exist before the inbox that uses them, and the capture starts before the inbox so that
// lines logged while it is built are seen too.
struct InboxTest : ::testing::Test {
    test::TempDir dir;
    eng::Log log;
    eng::LogCapture capture{log};
    plat::Inbox inbox{dir / "inbox", log};

    // Writes straight into the inbox folder, as an outside sender would.
    void drop(const std::string& name, const std::string& text) { test::writeFile(inbox.folder() / name, text); }
    /// The log's lines as one text, as the log file and stderr show them.
    std::string logText() const {
        std::string text;
        for (const eng::LogLine& line : capture.lines())
            text += "[" + std::string(eng::logLevelName(line.level)) + "] " + line.text + "\n";
        return text;
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(inbox.folder())) names.push_back(e.path().filename());
        // A directory iterator gives names in no fixed order, so they are sorted to make the
        // comparisons stable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(InboxTest, DeliversEachFileOnceInNameOrderAndDeletesIt) {
    ASSERT_TRUE(std::filesystem::is_directory(inbox.folder())) << "the inbox makes its folder for the writers";
    // Written in the opposite order to their names, so the result shows that names and not writing
    // order decide the delivery.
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
    // The new suffix takes the file out of the next look, so it is neither read nor reported a
    // second time.
    EXPECT_TRUE(inbox.collect().empty());
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(InboxTest, AFloodOfFilesIsTakenAFewEachPollOldestNameFirst) {
    constexpr int kFiles = 10'000;
    const auto name = [](int i) {
        const std::string number = std::to_string(i);
        // Pads to five digits, so 42 becomes 00042. Text order then matches number order; without
        // the zeros 10 would sort before 9.
        return std::string(5 - number.size(), '0') + number;
    };
    for (int i = 0; i < kFiles; ++i) drop(name(i) + ".json", R"({"sender": ")" + name(i) + R"("})");

    std::vector<std::string> senders;
    int polls = 0;
    // The condition fetches the next batch and ends the loop on an empty one, so polls counts only
    // the looks that brought something.
    for (std::vector<PushMessage> batch; !(batch = inbox.collect()).empty(); ++polls) {
        ASSERT_LE(batch.size(), Inbox::kMaxFilesPerPoll);
        for (const PushMessage& message : batch) senders.push_back(message.sender);
    }
    // Division rounded up, for a last batch that may be only partly full. With a cap of 3000 it
    // would be 12999 / 3000 = 4 polls.
    EXPECT_EQ(polls, (kFiles + Inbox::kMaxFilesPerPoll - 1) / Inbox::kMaxFilesPerPoll);
    ASSERT_EQ(senders.size(), static_cast<std::size_t>(kFiles));
    EXPECT_TRUE(std::is_sorted(senders.begin(), senders.end())) << "every poll takes the oldest names first";
    EXPECT_TRUE(files().empty());
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(InboxTest, ANewlineInAFileNameOrAMessageIsEscapedAndForgesNoLine) {
    drop("a\n[error] forged name.json", "not JSON");
    // The doubled backslash leaves an escape for the JSON parser to decode, so the key holds a
    // real newline only after parsing. The file name above carries its newline directly, and both
    // routes into the log must be escaped.
    drop("b.json", "{\"data\": {\"k\\n[error] forged key\": 5}}");
    inbox.collect();

    EXPECT_THAT(capture.texts(),
                ElementsAre("Messaging: inbox file a\\x0a[error] forged name.json is not a message (not JSON); moved "
                            "to a\\x0a[error] forged name.json.rejected",
                            "Messaging: inbox file b.json is not a message (data value \"k\\x0a[error] forged key\" is "
                            "not a string); moved to b.json.rejected"));
    const std::string text = logText();
    // Each of the two log lines ends in one newline, so a higher count would mean that one got
    // through from a name or a key.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
}

TEST_F(InboxTest, ARefusedFileThatCannotBeMovedAsideIsReportedOnceAndLeftAlone) {
    test::makeHostileFile(inbox.folder() / "a.json", test::HostileFile::Folder);
    // A folder holding something already has the set-aside name, so the rename fails even for root.
    test::writeFile(inbox.folder() / "a.json.rejected/keep", "");
    drop("b.json", R"({"sender": "still delivered"})");

    const auto messages = inbox.collect();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].sender, "still delivered");
    // The file is still there under its old name, so the inbox has to remember it to keep later
    // polls from logging it again.
    for (int poll = 0; poll < 3; ++poll) EXPECT_TRUE(inbox.collect().empty());
    ASSERT_EQ(capture.lines().size(), 1u);
    // Only the start is compared; the reason for the failed rename, after the colon, is left open.
    EXPECT_THAT(capture.texts()[0], ::testing::StartsWith("Messaging: inbox file a.json cannot be read (it is a "
                                                          "folder) and cannot be moved aside: "));
    EXPECT_TRUE(std::filesystem::is_directory(inbox.folder() / "a.json"));
}

/// A file the inbox must refuse, made in the inbox folder under `name`.
struct RefusedFile {
    const char* name;
    // A function and not a text, because a folder or a pipe cannot be made by writing contents.
    std::function<void(const std::filesystem::path& file)> make;
    std::string problem;  // as the log line states it
};

// Takes the parameter through WithParamInterface because InboxTest already derives from Test;
// TestWithParam would bring in that base a second time.
class InboxRefusesFileTest : public InboxTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(InboxRefusesFileTest, RenamesItRejectedWithOneLineAndNeverReadsItAgain) {
    const RefusedFile& c = GetParam();
    c.make(inbox.folder() / "a.json");
    drop("b.json", R"({"sender": "after it"})");

    const auto messages = inbox.collect();
    ASSERT_EQ(messages.size(), 1u) << "the files after a refused one still arrive";
    EXPECT_EQ(messages[0].sender, "after it");
    EXPECT_THAT(files(), ElementsAre("a.json.rejected"));
    EXPECT_THAT(capture.texts(),
                ElementsAre("Messaging: inbox file a.json " + c.problem + "; moved to a.json.rejected"));
    EXPECT_TRUE(inbox.collect().empty());
    EXPECT_EQ(capture.lines().size(), 1u);
}

// The cases follow the order of the checks. Size comes before parsing, so ten million brackets are
// refused as too large, while a thousand fit in 16384 bytes and reach the depth check. The pipe
// has to be refused by its type, since opening one for reading normally blocks until a writer
// appears.
INSTANTIATE_TEST_SUITE_P(
    Hostile, InboxRefusesFileTest,
    ::testing::Values(
        RefusedFile{"SparseGiB", [](const auto& file) { test::makeSparseFile(file, std::uintmax_t{1} << 30); },
                    "cannot be read (larger than 16384 bytes)"},
        RefusedFile{"TenMillionDeep", [](const auto& file) { test::writeFile(file, std::string(10'000'000, '[')); },
                    "cannot be read (larger than 16384 bytes)"},
        RefusedFile{"DeepWithinTheSizeCap",
                    [](const auto& file) { test::writeFile(file, "{\"data\": " + std::string(1000, '[')); },
                    "is not a message (nested deeper than 8)"},
        RefusedFile{"Folder", [](const auto& file) { test::makeHostileFile(file, test::HostileFile::Folder); },
                    "cannot be read (it is a folder)"},
        RefusedFile{"Fifo", [](const auto& file) { test::makeHostileFile(file, test::HostileFile::Fifo); },
                    "cannot be read (not a regular file)"},
        RefusedFile{"ReadFails", [](const auto& file) { test::makeHostileFile(file, test::HostileFile::ReadFails); },
                    "cannot be read (Input/output error)"},
        RefusedFile{"NotJson", [](const auto& file) { test::writeFile(file, "sender: news"); },
                    "is not a message (not JSON)"}),
    test::caseNames());

}  // namespace
}  // namespace plat
