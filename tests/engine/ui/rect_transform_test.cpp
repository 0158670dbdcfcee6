#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/case_names.h"

namespace eng {

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}";
}

namespace {

struct LayoutCase {
    const char* name;
    Rect parent;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;
};

struct RectLayoutTest : ::testing::TestWithParam<LayoutCase> {
    Runtime runtime;
    Scene scene{runtime, "Test", 0};
};

TEST_P(RectLayoutTest, PlacesTheElementInItsParentByAnchorsPivotSizeAndPosition) {
    const LayoutCase& c = GetParam();
    auto* rt = scene.createObject("element")->addComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->setAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(rt->layoutIn(c.parent), c.expected);
}

constexpr Rect kCanvas = RectTransform::kReferenceCanvas;

INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{
            "CentredByDefault", kCanvas, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 100}, {0, 0}, {590, 310, 100, 100}},
        LayoutCase{
            "PinnedToTheTopRightCorner", kCanvas, {1, 1}, {1, 1}, {1, 1}, {200, 80}, {-10, -10}, {1070, 630, 200, 80}},
        LayoutCase{
            "BottomLeftPivotAtItsPosition", kCanvas, {0, 0}, {0, 0}, {0, 0}, {50, 60}, {20, 30}, {20, 30, 50, 60}},
        LayoutCase{"OffCentrePivotAtTheAnchor",
                   kCanvas,
                   {.5f, .5f},
                   {.5f, .5f},
                   {.25f, .75f},
                   {200, 100},
                   {0, 0},
                   {590, 285, 200, 100}},
        LayoutCase{"StretchedOverTheWholeParent", kCanvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, kCanvas},
        LayoutCase{"StretchedWithInsets", kCanvas, {0, 0}, {1, 1}, {.5f, .5f}, {-40, -20}, {0, 0}, {20, 10, 1240, 700}},
        LayoutCase{"BarAlongTheTopEdge", kCanvas, {0, 1}, {1, 1}, {.5f, 1}, {0, 100}, {0, 0}, {0, 620, 1280, 100}},
        LayoutCase{
            "StretchedPivotMovesWithinItsBox", kCanvas, {0, 0}, {1, 0}, {0, 0}, {0, 50}, {10, 5}, {10, 5, 1280, 50}},
        LayoutCase{"InAParentThatIsNotTheCanvas",
                   {100, 200, 400, 300},
                   {.25f, .25f},
                   {.75f, .75f},
                   {.5f, .5f},
                   {0, 0},
                   {0, 0},
                   {200, 275, 200, 150}}),
    test::caseNames());

struct RectTreeTest : ::testing::Test {
    Runtime runtime;
    Scene scene{runtime, "Test", 0};

    RectTransform* element(const char* name, Object* parent, Vec2 size, Vec2 position) {
        auto* rt = scene.createObject(name, parent)->addComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->setAnchoredPosition(position);
        return rt;
    }
};

TEST_F(RectTreeTest, ARootCanvasIsTheWholeCanvasAndChildrenLayOutInsideTheirParents) {
    Object* root = scene.createObject("canvas");
    root->addComponent<Canvas>();
    auto* rootRect = root->addComponent<RectTransform>();
    rootRect->sizeDelta = {3, 3};  // a root canvas covers the screen whatever it says
    RectTransform* panel = element("panel", root, {400, 200}, {100, 0});
    RectTransform* icon = element("icon", &panel->object(), {128, 128}, {0, 0});

    EXPECT_EQ(rootRect->canvasRect(), RectTransform::kReferenceCanvas);
    EXPECT_EQ(rootRect->rect(), (Rect{-640, -360, 1280, 720}));
    EXPECT_EQ(panel->canvasRect(), (Rect{540, 260, 400, 200}));
    EXPECT_EQ(icon->canvasRect(), (Rect{676, 296, 128, 128}));
    EXPECT_EQ(icon->rect(), (Rect{-64, -64, 128, 128}));

    // The icon slide moves the transform; the element moves with it.
    icon->transform().setLocalPosition({-icon->rect().width, 0, 0});
    EXPECT_EQ(icon->anchoredPosition(), (Vec2{-128, 0}));
    EXPECT_EQ(icon->canvasRect(), (Rect{548, 296, 128, 128}));
}

TEST_F(RectTreeTest, AStretchedChildTakesItsWidthFromItsParent) {
    RectTransform* parent = element("panel", nullptr, {400, 200}, {0, 0});
    RectTransform* bar = element("bar", &parent->object(), {-20, 10}, {0, 0});
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    EXPECT_FLOAT_EQ(bar->rect().width, 380);
    parent->sizeDelta = {600, 200};
    EXPECT_FLOAT_EQ(bar->rect().width, 580);
}

TEST_F(RectTreeTest, ScalesShrinkTheDrawnRectangleAboutEachPivotButNotTheLayoutSize) {
    RectTransform* panel = element("panel", nullptr, {400, 200}, {0, 0});
    RectTransform* button = element("button", &panel->object(), {100, 50}, {100, 0});
    panel->transform().setLocalScale({0.5f, 0.5f, 1});

    EXPECT_EQ(panel->canvasRect(), (Rect{540, 310, 200, 100}));
    // Its offset from the panel's centre shrinks with the panel: 50 right of 640.
    EXPECT_EQ(button->canvasRect(), (Rect{665, 347.5f, 50, 25}));
    EXPECT_FLOAT_EQ(button->rect().width, 100);

    EXPECT_TRUE(button->contains({665, 347.5f})) << "edges count";
    EXPECT_TRUE(button->contains({700, 360}));
    EXPECT_FALSE(button->contains({640, 360})) << "the panel's centre is left of the button";
}

TEST_F(RectTreeTest, AParentWithoutARectTransformLeavesTheElementInTheWholeCanvas) {
    Object* holder = scene.createObject("holder");
    RectTransform* child = element("child", holder, {100, 100}, {0, 0});
    EXPECT_EQ(child->canvasRect(), (Rect{590, 310, 100, 100}));
}

}  // namespace
}  // namespace eng
