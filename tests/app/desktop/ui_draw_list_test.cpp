/*
 * Checks the flat list of coloured rectangles that buildUiDrawList makes from a scene's canvases.
 * The fixture builds one small scene of four quads; each test changes an object or the pressed set
 * and builds the list again. List order is drawing order, later entries on top, so the tests find
 * a quad by its index. Most pass a null font, which leaves text out and keeps the counts small.
 */
#include <gtest/gtest.h>

#include "app/desktop/ui_draw_list.h"
#include "desktop_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "platform/joystick/virtual_joystick.h"

namespace app {
namespace {

using test::addCanvas;
using test::addElement;
using test::SceneFixture;

eng::Image* paint(eng::Object* o, eng::Color c) {
    auto* image = o->addComponent<eng::Image>();
    image->color = c;
    return image;
}

// Colours tell the quads apart.
constexpr eng::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

// The untouched scene gives, in order: green parent, blue child, grey button, red top. Indices and
// counts in the tests start from these four.
struct UiDrawListTest : SceneFixture {
    eng::Object* front = nullptr;  // a canvas drawn last though made first
    eng::Object* back = nullptr;
    eng::Object* child = nullptr;
    eng::Button* button = nullptr;
    // Handed to the builder by address, so a test can change it between two calls of draw.
    std::unordered_set<const eng::Button*> pressed;

    void SetUp() override {
        SceneFixture::SetUp();
        load([this](eng::Scene& s) {
            // Made first but with sorting order 10 against 0, so creation order and drawing order
            // disagree and a builder that ignored sorting would fail.
            front = addCanvas(s, "Front", 10);
            paint(addElement(s, "Top", front, {0, 0}, {10, 10}), kRed);
            back = addCanvas(s, "Back", 0);
            eng::Object* parent = addElement(s, "Parent", back, {100, 100}, {200, 100});
            paint(parent, kGreen);
            child = addElement(s, "Child", parent, {10, 10}, {50, 20});
            paint(child, kBlue);
            eng::Object* b = addElement(s, "Play", back, {400, 100}, {100, 50});
            paint(b, kGrey);
            button = b->addComponent<eng::Button>();
        });
    }
    std::vector<UiQuad> draw() { return buildUiDrawList(scene(), {nullptr, 1, &pressed}); }
};

TEST_F(UiDrawListTest, CanvasesDrawBySortingOrderAndParentsBeforeChildren) {
    const auto quads = draw();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].color, kGreen);
    EXPECT_EQ(quads[1].color, kBlue);
    // The child's (10, 10) is added to the parent's (100, 100).
    EXPECT_EQ(quads[1].rect, (eng::Rect{110, 110, 50, 20})) << "laid out inside its parent";
    EXPECT_EQ(quads[2].color, kGrey);
    EXPECT_EQ(quads[3].color, kRed) << "the canvas with the higher sorting order is on top";
}

TEST_F(UiDrawListTest, HiddenObjectsSwitchedOffImagesAndCanvasesDrawNothing) {
    // Three different switches, each removing one quad: the object (blue), the canvas (red) and
    // the image component alone (grey). Only the parent's green is left.
    child->setActive(false);
    front->getComponent<eng::Canvas>()->setEnabled(false);
    button->getComponent<eng::Image>()->setEnabled(false);
    const auto quads = draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].color, kGreen);
}

TEST_F(UiDrawListTest, AButtonsImageLooksPressedWhileHeldAndFadedWhileNotInteractable) {
    pressed.insert(button);
    // Pressing multiplies red, green and blue by 0.78, so 0.5 becomes 0.39, and leaves alpha at 1.
    EXPECT_EQ(draw()[2].color, (eng::Color{0.5f * 0.78f, 0.5f * 0.78f, 0.5f * 0.78f, 1}));
    button->interactable = false;
    // The button is still in the pressed set here. The darker colour is the same, and the halved
    // alpha is what sets the disabled look apart.
    EXPECT_EQ(draw()[2].color, (eng::Color{0.5f * 0.78f, 0.5f * 0.78f, 0.5f * 0.78f, 0.5f})) << "disabled wins";
    pressed.clear();
    button->interactable = true;
    EXPECT_EQ(draw()[2].color, kGrey);
}

TEST_F(UiDrawListTest, ASpriteShowsItsPartOfTheTexture) {
    auto texture = std::make_shared<eng::Texture>(200, 100);
    child->getComponent<eng::Image>()->sprite = eng::Sprite::create(texture, {50, 25, 100, 50}, {0.5f, 0.5f}, 100);
    const UiQuad quad = draw()[1];
    EXPECT_EQ(quad.texture, texture);
    // The sprite's pixels divided by the 200 x 100 texture: 50 / 200, 25 / 100, 100 / 200 and 50 /
    // 100.
    EXPECT_EQ(quad.uv, (eng::Rect{0.25f, 0.25f, 0.5f, 0.5f}));
}

TEST_F(UiDrawListTest, ASliderDrawsItsTrackAndTheFilledShareOfIt) {
    // Added to the front canvas after "Top", so its quads follow the first four, at indices 4 and
    // 5.
    eng::Object* bar = addElement(scene(), "Loading", front, {100, 600}, {506, 26});
    auto* slider = bar->addComponent<eng::Slider>();
    slider->setValue(0.5f);
    auto quads = draw();
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_EQ(quads[4].rect, (eng::Rect{100, 600, 506, 26})) << "the track";
    // The fill is inset by 3 on each side, leaving 500 x 20 inside; half of 500 is 250.
    EXPECT_EQ(quads[5].rect, (eng::Rect{103, 603, 250, 20})) << "half of the inside, from the left";
    slider->setValue(0);
    EXPECT_EQ(draw().size(), 5u) << "nothing filled at zero";
}

TEST_F(UiDrawListTest, LabelsDrawAGlyphPerLetterInTheirColour) {
    eng::Log log;
    std::unique_ptr<Font> font = Font::loadDefault("", log);
    auto* text = addElement(scene(), "Level", front, {20, 650}, {200, 40})->addComponent<eng::Text>();
    text->setText("Level 3");
    text->color = kRed;
    const auto quads = buildUiDrawList(scene(), {font.get(), 1, nullptr});
    // The four quads of the fixture plus six visible characters; the space draws none.
    ASSERT_EQ(quads.size(), 4u + 6u);
    EXPECT_EQ(quads.back().color, kRed);
    EXPECT_NE(quads.back().texture, nullptr) << "glyphs come from the font's atlas";
    EXPECT_EQ(buildUiDrawList(scene(), {nullptr, 1, nullptr}).size(), 4u) << "no font: no text, the rest draws";
}

TEST_F(UiDrawListTest, AJoystickShowsItsKnobWhereTheStickIsPushed) {
    // Last in the topmost canvas, so the knob is the final quad. The area's centre is 20 + 200 / 2
    // = 120, and half of the 72-wide knob is 36.
    eng::Object* area = addElement(scene(), "playerjoystick", front, {20, 20}, {200, 200});
    auto* stick = area->addComponent<plat::VirtualJoystick>();
    EXPECT_EQ(draw().back().rect, (eng::Rect{120 - 36, 120 - 36, 72, 72})) << "at rest in the middle";
    stick->hold({1, 0});
    // At full push the knob's right edge touches the area's at 220, so its left is 148: the whole
    // knob stays inside and its centre moves 64, not 100.
    EXPECT_EQ(draw().back().rect, (eng::Rect{220 - 72, 120 - 36, 72, 72})) << "pushed right to the edge";
    EXPECT_NE(draw().back().texture, nullptr) << "a round knob";
}

}  // namespace
}  // namespace app
