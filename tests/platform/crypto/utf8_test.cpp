/*
 * Checks that isValidUtf8 accepts well-formed text and refuses ill-formed text, and that
 * toValidUtf8 keeps the first unchanged and repairs the second with U+FFFD. Two tables hold the
 * cases, and each case is tried alone and after a run of ASCII.
 */
#include "platform/crypto/utf8.h"

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace plat {
namespace {

struct Case {
    const char* name;
    std::string_view text;
    std::string_view repaired;  // what toValidUtf8 makes of it
};

// A macro and not a constant, because adjacent literals join at compile time: R R is six bytes,
// two replacement characters.
#define R "\xef\xbf\xbd"  // U+FFFD

// Each case also sits behind a run of ASCII longer than the eight-byte fast path, so the character is
// found both at the start and after a skipped chunk.
const Case kWellFormed[] = {
    {"Empty", "", ""},
    {"Ascii", "<IDs DN=\"Maker\"/>", "<IDs DN=\"Maker\"/>"},
    {"TwoBytes",
     "Gr\xc3\xbc\xc3\x9f"
     "e",
     "Gr\xc3\xbc\xc3\x9f"
     "e"},
    {"ThreeBytes", "\xe2\x82\xac \xef\xbf\xbf", "\xe2\x82\xac \xef\xbf\xbf"},
    {"FourBytes", "\xf0\x9f\x9a\x97", "\xf0\x9f\x9a\x97"},
    {"HighestCodePoint", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
    {"LastBeforeSurrogates", "\xed\x9f\xbf", "\xed\x9f\xbf"},
};

// A replacement stands for the longest start of a character that could still have been completed.
// E2 82 is such a start and gives one; in F0 80 80 80 the first 80 cannot follow F0, so each of
// the four bytes gives its own. Literals are split before a "b" or "e" because a hex escape would
// swallow that letter as another digit.
const Case kIllFormed[] = {
    {"LoneContinuation",
     "a\x80"
     "b",
     "a" R "b"},
    {"OverlongTwoBytes", "\xc0\x80", R R},
    {"OverlongThreeBytes", "\xe0\x80\x80", R R R},
    {"OverlongFourBytes", "\xf0\x80\x80\x80", R R R R},
    {"Surrogate", "\xed\xa0\x80", R R R},
    {"AboveHighestCodePoint", "\xf4\x90\x80\x80", R R R R},
    {"LeadByteF5", "\xf5\x80", R R},
    {"ByteFF", "\xff", R},
    {"TruncatedAtEnd", "a\xe2\x82", "a" R},
    {"TruncatedBeforeAscii",
     "\xf0\x9f\x9a"
     "b",
     R "b"},
};

#undef R

class Utf8WellFormed : public ::testing::TestWithParam<Case> {};
class Utf8IllFormed : public ::testing::TestWithParam<Case> {};

// The prefix is 16 bytes, exactly two eight-byte chunks, so the text begins right on a chunk
// boundary.
std::string afterAscii(std::string_view text) { return "0123456789abcdef" + std::string(text); }

TEST_P(Utf8WellFormed, IsAcceptedAndKept) {
    EXPECT_TRUE(isValidUtf8(GetParam().text));
    EXPECT_TRUE(isValidUtf8(afterAscii(GetParam().text)));
    EXPECT_EQ(toValidUtf8(GetParam().text), GetParam().repaired);
}

TEST_P(Utf8IllFormed, IsRefusedAndRepairedOneReplacementPerBrokenCharacter) {
    EXPECT_FALSE(isValidUtf8(GetParam().text));
    EXPECT_FALSE(isValidUtf8(afterAscii(GetParam().text)));
    EXPECT_EQ(toValidUtf8(GetParam().text), GetParam().repaired);
    EXPECT_EQ(toValidUtf8(afterAscii(GetParam().text)), afterAscii(GetParam().repaired));
    // Repaired text must itself pass the check, whatever the table expects.
    EXPECT_TRUE(isValidUtf8(toValidUtf8(GetParam().text)));
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8WellFormed, ::testing::ValuesIn(kWellFormed), test::caseNames());
INSTANTIATE_TEST_SUITE_P(Cases, Utf8IllFormed, ::testing::ValuesIn(kIllFormed), test::caseNames());

}  // namespace
}  // namespace plat
