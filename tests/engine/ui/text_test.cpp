#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "support/case_names.h"

namespace eng {

void PrintTo(const TextRun& run, std::ostream* out) { *out << "{\"" << run.text << "\", " << run.fontSize << "}"; }

namespace {

TEST(TextTest, KeepsMarkupAndReadsBackWhatWasWrittenSoLabelsCanBeAppendedTo) {
    Runtime runtime;
    Scene scene{runtime, "Test", 0};
    auto* label = scene.createObject("loadingText")->addComponent<Text>();
    label->setText("<size=35>50%</size>");
    EXPECT_EQ(label->text(), "<size=35>50%</size>");

    // The timer writes minutes first, then reads the label back and appends the seconds.
    label->setText("06:");
    label->setText(label->text() + "40");
    EXPECT_EQ(label->text(), "06:40");
}

struct MarkupCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;  // at base size 14
    const char* plain;
};

struct MarkupTest : ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTest, SplitsAtSizeTagsAndKeepsEverythingElseAsText) {
    const MarkupCase& c = GetParam();
    EXPECT_EQ(splitSizeMarkup(c.text, 14), c.runs);
    EXPECT_EQ(plainText(c.text), c.plain);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupTest,
    ::testing::Values(
        MarkupCase{"PlainText", "Time recorded: 75 Sec", {{"Time recorded: 75 Sec", 14}}, "Time recorded: 75 Sec"},
        MarkupCase{"OneSizedRun", "<size=35>50%</size>", {{"50%", 35}}, "50%"},
        MarkupCase{"SizedRunInsideText",
                   "Level <size=20>3</size> of 5",
                   {{"Level ", 14}, {"3", 20}, {" of 5", 14}},
                   "Level 3 of 5"},
        MarkupCase{"NestedSizes",
                   "<size=40>a<size=10>b</size>c</size>d",
                   {{"a", 40}, {"b", 10}, {"c", 40}, {"d", 14}},
                   "abcd"},
        MarkupCase{
            "UnclosedSizeRunsToTheEnd", "<size=30>open to the end", {{"open to the end", 30}}, "open to the end"},
        MarkupCase{"StrayCloseTagIsText", "stray</size> close", {{"stray</size> close", 14}}, "stray</size> close"},
        MarkupCase{"MalformedSizesAreText",
                   "<size=>x <size=big>y <size=-3>z",
                   {{"<size=>x <size=big>y <size=-3>z", 14}},
                   "<size=>x <size=big>y <size=-3>z"},
        MarkupCase{"OtherTagsAreText", "<b>bold</b> 5 < 6", {{"<b>bold</b> 5 < 6", 14}}, "<b>bold</b> 5 < 6"},
        MarkupCase{"EmptySizedRun", "<size=35></size>", {}, ""}),
    test::caseNames());

}  // namespace
}  // namespace eng
