#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "app/desktop/font.h"
#include "engine/math/color.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"

namespace eng {
class Button;
class Scene;
}  // namespace eng

namespace app {

/// One tinted picture on the canvas: a rectangle in canvas pixels, the part of `texture` it shows
/// (0..1, v up) and the tint. A null texture is plain colour.
struct UiQuad {
    eng::Rect rect;
    eng::Rect uv{0, 0, 1, 1};
    eng::Color color;
    std::shared_ptr<const eng::Texture> texture;
};

/// The button looks, as tints of the button's own image (the colours a phone UI kit uses by default).
inline constexpr eng::Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
inline constexpr eng::Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

/// What the canvas pass needs beyond the scene: the font, the window's scale of the canvas (for sharp
/// text) and the buttons a pointer is holding down.
struct UiDrawContext {
    Font* font = nullptr;
    float pixelScale = 1;
    const std::unordered_set<const eng::Button*>* pressed = nullptr;
};

/// Everything the canvases of `scene` show, in drawing order: root canvases by ascending sorting order
/// (equal orders in scene order), each one's active objects depth first, parents before children; on
/// an object its Image, then its Slider's bar, then its Text, then a joystick's knob where the stick
/// is pushed. An Image on an object with a Button wears
/// the button's look: pressed while held, faded while not interactable. Called once a frame.
std::vector<UiQuad> buildUiDrawList(const eng::Scene& scene, const UiDrawContext& context);

/// Appends the glyphs of `text` set in `box` with `fontSize` and `alignment`, tinted `color`, markup
/// drawn as typed: for overlays of the front end itself (the frame-rate counter, the window's panels).
void appendLabel(std::vector<UiQuad>& out, const UiDrawContext& context, std::string_view text, int fontSize,
                 const eng::Rect& box, eng::Color color, eng::TextAnchor alignment = eng::TextAnchor::UpperLeft);

}  // namespace app
