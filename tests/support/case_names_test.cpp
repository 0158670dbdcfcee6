/*
 * Tests how free text becomes a gtest case name, through a table of spellings, and how the namers
 * pick that text from a parameter. The table's own cases are named by the helper under test.
 */
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Spelling {
    const char* name;
    const char* text;
    const char* caseName;
};

class AsCaseName : public ::testing::TestWithParam<Spelling> {};

// In "(10, 2.5, 400)" the leading bracket adds nothing as the name is still empty, and ", " gives
// one underscore, not two. The hyphen of "x-1" follows a letter, so it is dropped instead of
// spelt.
TEST_P(AsCaseName, GivesAValidGtestNameThatKeepsTheTextApart) {
    EXPECT_EQ(test::asCaseName(GetParam().text), GetParam().caseName);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, AsCaseName,
                         ::testing::Values(
                             // Names already in the test history must not move.
                             Spelling{"AValidNameIsKept", "player_cams1", "player_cams1"},
                             Spelling{"WordsAreJoinedCapitalised", "down and ahead, as a chase camera",
                                      "downAndAheadAsAChaseCamera"},
                             Spelling{"NumbersStayApart", "(10, 2.5, 400)", "10_2_5_400"},
                             Spelling{"AMinusSignIsSpelt", "yaw -90 turns left", "yawMinus90TurnsLeft"},
                             Spelling{"AHyphenIsNoSign", "x-1", "x1"},
                             Spelling{"NonAsciiIsDropped", "caf\xc3\xa9 au lait", "cafAuLait"}),
                         test::caseNames());
// clang-format on

struct Param {
    // Must be called `name`: the namer without arguments reads that field.
    const char* name;
    int count;
};

TEST(CaseNames, NameTheCaseByItsNameFieldOrByWhatTheGivenFunctionReads) {
    const ::testing::TestParamInfo<Param> info(Param{"two words", 3}, 0);
    EXPECT_EQ(test::caseNames()(info), "twoWords");
    EXPECT_EQ(test::caseNames([](const Param& p) { return std::to_string(p.count) + " apples"; })(info), "3Apples");

    const ::testing::TestParamInfo<std::string> text("gameplay_flight", 0);
    EXPECT_EQ(test::caseNames(std::identity{})(text), "gameplay_flight");
}

}  // namespace
