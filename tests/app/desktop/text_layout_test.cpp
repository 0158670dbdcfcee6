/*
 * Checks how a string becomes glyph rectangles inside a box: line breaks, alignment, size markup,
 * window scale and damaged UTF-8. Each case calls set, which runs layoutText with one shared font,
 * and then measures the outer edges of the glyphs returned. The y axis points up, so the first
 * line has the highest y. Distances are compared with tolerances because a glyph's drawn shape
 * does not fill its line exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/desktop/text_layout.h"
#include "support/case_names.h"

namespace app {
namespace {

struct TextLayoutTest : ::testing::Test {
    // One font for every case: its atlases take a moment to make.
    static void SetUpTestSuite() {
        static eng::Log log;
        if (!font) font = Font::loadDefault("", log).release();
    }
    static inline Font* font = nullptr;
    // Spans x 100 to 400 and y 100 to 300, the same rectangle that set uses by default.
    const eng::Rect box{100, 100, 300, 200};

    std::vector<PlacedGlyph> set(std::string_view text, TextStyle style = {}, eng::Rect in = {100, 100, 300, 200},
                                 float scale = 1) {
        return layoutText(*font, text, style, in, scale);
    }
    // The four edge helpers start from a far-off value, so an empty glyph list gives -1e9 or 1e9
    // and not an edge.
    static float top(const std::vector<PlacedGlyph>& g) {
        float y = -1e9f;
        for (const auto& p : g) y = std::max(y, p.rect.y + p.rect.height);
        return y;
    }
    static float bottom(const std::vector<PlacedGlyph>& g) {
        float y = 1e9f;
        for (const auto& p : g) y = std::min(y, p.rect.y);
        return y;
    }
    static float left(const std::vector<PlacedGlyph>& g) {
        float x = 1e9f;
        for (const auto& p : g) x = std::min(x, p.rect.x);
        return x;
    }
    static float right(const std::vector<PlacedGlyph>& g) {
        float x = -1e9f;
        for (const auto& p : g) x = std::max(x, p.rect.x + p.rect.width);
        return x;
    }
};

TEST_F(TextLayoutTest, OneGlyphPerVisibleLetterFromTheTopLeft) {
    ASSERT_TRUE(font);
    const auto glyphs = set("Shoot 5 cars");
    EXPECT_EQ(glyphs.size(), 10u) << "spaces take room but draw nothing";
    EXPECT_NEAR(left(glyphs), 100, 3);
    EXPECT_LE(top(glyphs), 300.01f);
    EXPECT_GT(top(glyphs), 300 - 14) << "the first line hangs from the top of the box";
}

struct Placement {
    const char* name;
    eng::TextAnchor anchor;
    // 0 is left or bottom, 1 is right or top.
    float horizontal, vertical;  // where the text's centre sits: fractions of the box
};

class TextAnchorPlacement : public TextLayoutTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(TextAnchorPlacement, TheBlockSitsWhereTheAlignmentSays) {
    const auto glyphs = set("0/5", {30, GetParam().anchor, true});
    // The centre and size come from the drawn glyphs, so the check needs no font metrics.
    const float cx = (left(glyphs) + right(glyphs)) / 2, cy = (top(glyphs) + bottom(glyphs)) / 2;
    const float width = right(glyphs) - left(glyphs), height = top(glyphs) - bottom(glyphs);
    // The free room on each side, split as the anchor says (within a few pixels of line spacing).
    EXPECT_NEAR(cx, box.x + width / 2 + (box.width - width) * GetParam().horizontal, 4);
    // For text 20 high in the 200-high box, UpperLeft expects 100 + 10 + 180 * 1 = 290, and
    // LowerRight 100 + 10 + 0 = 110.
    EXPECT_NEAR(cy, box.y + height / 2 + (box.height - height) * GetParam().vertical, 12);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAnchorPlacement,
                         ::testing::Values(Placement{"UpperLeft", eng::TextAnchor::UpperLeft, 0, 1},
                                           Placement{"MiddleCenter", eng::TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           Placement{"LowerRight", eng::TextAnchor::LowerRight, 1, 0},
                                           Placement{"UpperCenter", eng::TextAnchor::UpperCenter, 0.5f, 1},
                                           Placement{"MiddleLeft", eng::TextAnchor::MiddleLeft, 0, 0.5f}),
                         test::caseNames());

TEST_F(TextLayoutTest, WordsWrapAtTheBoxWidthAndNewlinesBreak) {
    const auto oneLine = set("Transform into a plane");
    // Same corner and height as the default box but only 60 wide, so any difference comes from
    // wrapping.
    const auto wrapped = set("Transform into a plane", {}, {100, 100, 60, 200});
    EXPECT_NEAR(right(wrapped), right(set("Transform")), 0.01f)
        << "only the first word, longer than the box, sticks out";
    EXPECT_LT(bottom(wrapped), bottom(oneLine) - 25) << "three lines: Transform / into a / plane";
    // The box is wide enough for "Level 3" on one line, so the lower bottom edge comes from the
    // newline alone.
    const auto broken = set("Level\n3");
    EXPECT_LT(bottom(broken), bottom(set("Level 3")) - 10);
    const auto longWord = set("Supercalifragilistic", {}, {100, 100, 40, 200});
    EXPECT_EQ(longWord.size(), 20u) << "a word wider than the box stands alone, whole";
}

TEST_F(TextLayoutTest, SizeMarkupDrawsItsStretchLargerAndPlainModeDrawsTheTags) {
    const auto rich = set("Time <size=40>50%</size>", {20, eng::TextAnchor::LowerLeft, true});
    // T, i, m, e, 5, 0 and %: the tags and the space give no glyph, which puts the 5 at index 4.
    ASSERT_EQ(rich.size(), 7u);
    EXPECT_GT(rich[4].rect.height, rich[0].rect.height * 1.5f) << "the 5 of 50% is drawn at size 40";
    // With markup off each character counts: 9 for the opening tag, 1 for the digit and 7 for the
    // closing tag.
    EXPECT_EQ(set("<size=40>5</size>", {20, eng::TextAnchor::LowerLeft, false}).size(), 17u);
}

TEST_F(TextLayoutTest, AWindowScaleRendersSharperGlyphsInTheSameCanvasPlace) {
    // Only the last argument differs. The rectangles stay in canvas units, so both edges must
    // agree while the glyph images come from different atlases.
    const auto one = set("Play", {24, eng::TextAnchor::MiddleCenter, true}, box, 1);
    const auto two = set("Play", {24, eng::TextAnchor::MiddleCenter, true}, box, 2);
    ASSERT_EQ(one.size(), two.size());
    EXPECT_NEAR(left(one), left(two), 1.5f);
    EXPECT_NEAR(right(one), right(two), 1.5f);
    EXPECT_GT(two[0].texture->width(), 0);
    EXPECT_NE(one[0].texture, two[0].texture) << "an atlas per pixel size";
}

TEST_F(TextLayoutTest, BrokenUtf8AndMissingGlyphsStillDraw) {
    // C3 A9 is the two-byte form of U+00E9, and FF cannot occur in UTF-8, so it decodes to one
    // U+FFFD. The literal is split before B because B is a hex digit and would be read as part of
    // the escape.
    EXPECT_EQ(decodeUtf8("A\xC3\xA9\xFF"
                         "B"),
              (std::vector<char32_t>{U'A', U'\u00E9', 0xFFFD, U'B'}));
    EXPECT_EQ(set("A\xFF"
                  "B")
                  .size(),
              3u)
        << "drawn as a question mark";
    EXPECT_TRUE(set("").empty());
}

TEST(FontTest, AFileThatIsNoFontIsLoggedAndGivesNoFont) {
    eng::Log log;
    eng::LogCapture captured(log);
    // A failed load gives null and one log line, and does not throw.
    EXPECT_EQ(Font::load("/nonexistent/font.ttf", log), nullptr);
    EXPECT_EQ(captured.texts(),
              (std::vector<std::string>{"Desktop: cannot read the font /nonexistent/font.ttf; texts are not drawn"}));
}

}  // namespace
}  // namespace app
