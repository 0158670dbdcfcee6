#include <gtest/gtest.h>

#include "app/desktop/letterbox.h"
#include "support/case_names.h"

namespace app {
namespace {

struct Mapping {
    const char* name;
    float width, height;              // the window
    eng::Vec2 window;                 // a point in it, y down
    std::optional<eng::Vec2> canvas;  // where it lands on the canvas, y up; nothing on a bar
};

class LetterboxMapping : public ::testing::TestWithParam<Mapping> {};

TEST_P(LetterboxMapping, PointerPositionsLandWhereTheCanvasIsDrawn) {
    const Mapping& m = GetParam();
    const Letterbox box(m.width, m.height);
    const auto canvas = box.toCanvas(m.window);
    ASSERT_EQ(canvas.has_value(), m.canvas.has_value());
    if (!canvas) return;
    EXPECT_NEAR(canvas->x, m.canvas->x, 1e-3f);
    EXPECT_NEAR(canvas->y, m.canvas->y, 1e-3f);
    const eng::Vec2 back = box.toWindow(*canvas);
    EXPECT_NEAR(back.x, m.window.x, 1e-3f);
    EXPECT_NEAR(back.y, m.window.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LetterboxMapping,
                         ::testing::Values(
                             // The reference size: one window pixel per canvas pixel, y flipped.
                             Mapping{"ReferenceCentre", 1280, 720, {640, 360}, eng::Vec2{640, 360}},
                             Mapping{"ReferenceTopLeft", 1280, 720, {0, 0}, eng::Vec2{0, 720}},
                             Mapping{"ReferenceBottomRight", 1280, 720, {1280, 720}, eng::Vec2{1280, 0}},
                             // Same aspect, larger: scaled evenly, no bars.
                             Mapping{"FullHdButton", 1920, 1080, {150, 900}, eng::Vec2{100, 120}},
                             // Taller than 16:9: bars above and below (1000 x 562.5 canvas, 218.75 pixels of bar each).
                             Mapping{"SquareInside", 1000, 1000, {500, 218.75f + 281.25f}, eng::Vec2{640, 360}},
                             Mapping{"SquareCanvasTop", 1000, 1000, {0, 218.75f}, eng::Vec2{0, 720}},
                             Mapping{"SquareTopBar", 1000, 1000, {500, 100}, std::nullopt},
                             Mapping{"SquareBottomBar", 1000, 1000, {500, 900}, std::nullopt},
                             // Wider than 16:9: bars left and right (1280 x 720 canvas centred in 2000 x 720).
                             Mapping{"WideInside", 2000, 720, {360 + 100, 620}, eng::Vec2{100, 100}},
                             Mapping{"WideLeftBar", 2000, 720, {200, 360}, std::nullopt},
                             Mapping{"WideRightBar", 2000, 720, {1700, 360}, std::nullopt}),
                         test::caseNames());

TEST(LetterboxTest, TheViewportForGlCountsFromTheBottomOfTheWindow) {
    const Letterbox box(1000, 1000);
    EXPECT_FLOAT_EQ(box.scale(), 1000.0f / 1280);
    EXPECT_EQ(box.viewport(), (eng::Rect{0, 218.75f, 1000, 562.5f}));
    EXPECT_EQ(box.viewportFromBottom(), (eng::Rect{0, 218.75f, 1000, 562.5f})) << "symmetric bars";
    const Letterbox wide(2000, 720);
    EXPECT_EQ(wide.viewportFromBottom(), (eng::Rect{360, 0, 1280, 720}));
}

TEST(LetterboxTest, AWindowWithNoAreaMapsNothing) {
    const Letterbox box(0, 0);
    EXPECT_EQ(box.scale(), 0);
    EXPECT_FALSE(box.toCanvas({0, 0}));
}

}  // namespace
}  // namespace app
