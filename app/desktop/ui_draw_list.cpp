#include "app/desktop/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/color_ops.h"
#include "app/desktop/text_layout.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "platform/joystick/virtual_joystick.h"

namespace app {

namespace {

// A loading bar: a dark track with the filled part in the bar colour, inset so the track frames it.
constexpr eng::Color kSliderTrack{0.12f, 0.12f, 0.14f, 0.85f};
constexpr eng::Color kSliderFill{0.98f, 0.72f, 0.16f, 1};
constexpr float kSliderInset = 3;
// The joystick's knob: a soft white disc, a third of the stick across, that follows the axis.
constexpr eng::Color kKnob{1, 1, 1, 0.85f};
constexpr float kKnobShare = 0.36f;
constexpr int kKnobTextureSide = 64;

const std::shared_ptr<const eng::Texture>& knobTexture() {
    static const std::shared_ptr<const eng::Texture> texture = [] {
        auto disc = std::make_shared<eng::Texture>(kKnobTextureSide, kKnobTextureSide);
        const float r = kKnobTextureSide / 2.0f;
        for (int y = 0; y < kKnobTextureSide; ++y)
            for (int x = 0; x < kKnobTextureSide; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
                const float alpha = std::clamp(r - d, 0.0f, 1.0f);  // one pixel of soft edge
                disc->setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(alpha * 255)});
            }
        return disc;
    }();
    return texture;
}

eng::Color buttonTint(const eng::Button* button, const UiDrawContext& context) {
    if (!isShown(button)) return eng::Color::white();
    if (!button->interactable) return kDisabledTint;
    if (context.pressed && context.pressed->contains(button)) return kPressedTint;
    return eng::Color::white();
}

void appendImage(std::vector<UiQuad>& out, const eng::Image& image, const eng::Rect& rect,
                 const UiDrawContext& context) {
    UiQuad quad{
        rect, {0, 0, 1, 1}, tinted(image.color, buttonTint(image.getComponent<eng::Button>(), context)), nullptr};
    if (const auto& sprite = image.sprite) {
        const auto& texture = sprite->texture();
        const eng::Rect r = sprite->rect();
        const auto w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        quad.uv = {r.x / w, r.y / h, r.width / w, r.height / h};
        quad.texture = texture;
    }
    out.push_back(std::move(quad));
}

void appendSlider(std::vector<UiQuad>& out, const eng::Slider& slider, const eng::Rect& rect) {
    out.push_back({rect, {0, 0, 1, 1}, kSliderTrack, nullptr});
    const float inset = std::min({kSliderInset, rect.width / 4, rect.height / 4});
    const float inner = rect.width - 2 * inset;
    const float filled = inner * slider.normalizedValue();
    if (filled > 0)
        out.push_back(
            {{rect.x + inset, rect.y + inset, filled, rect.height - 2 * inset}, {0, 0, 1, 1}, kSliderFill, nullptr});
}

void appendKnob(std::vector<UiQuad>& out, const plat::VirtualJoystick& stick, const eng::Rect& rect) {
    const float side = std::min(rect.width, rect.height);
    const float knob = side * kKnobShare;
    const eng::Vec2 centre = rect.center() + stick.axis() * ((side - knob) / 2);
    out.push_back({{centre.x - knob / 2, centre.y - knob / 2, knob, knob}, {0, 0, 1, 1}, kKnob, knobTexture()});
}

void appendGlyphs(std::vector<UiQuad>& out, const UiDrawContext& context, std::string_view text, const TextStyle& style,
                  const eng::Rect& box, eng::Color color) {
    if (!context.font || text.empty()) return;
    for (PlacedGlyph& g : layoutText(*context.font, text, style, box, context.pixelScale))
        out.push_back({g.rect, g.uv, color, std::move(g.texture)});
}

void appendObject(std::vector<UiQuad>& out, const eng::Object& object, const UiDrawContext& context) {
    const auto* rectTransform = object.getComponent<eng::RectTransform>();
    if (!rectTransform) return;
    const eng::Rect rect = rectTransform->canvasRect();
    if (const auto* image = object.getComponent<eng::Image>(); isShown(image)) appendImage(out, *image, rect, context);
    if (const auto* slider = object.getComponent<eng::Slider>(); isShown(slider)) appendSlider(out, *slider, rect);
    if (const auto* text = object.getComponent<eng::Text>(); isShown(text))
        appendGlyphs(out, context, text->text(), {text->fontSize, text->alignment, text->richText}, rect, text->color);
    if (const auto* stick = object.getComponent<plat::VirtualJoystick>(); isShown(stick)) appendKnob(out, *stick, rect);
}

}  // namespace

std::vector<UiQuad> buildUiDrawList(const eng::Scene& scene, const UiDrawContext& context) {
    std::vector<UiQuad> out;
    forEachCanvasObject(scene, [&](const eng::Object& object) { appendObject(out, object, context); });
    return out;
}

void appendLabel(std::vector<UiQuad>& out, const UiDrawContext& context, std::string_view text, int fontSize,
                 const eng::Rect& box, eng::Color color, eng::TextAnchor alignment) {
    appendGlyphs(out, context, text, {fontSize, alignment, false}, box, color);
}

}  // namespace app
