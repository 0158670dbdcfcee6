#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/desktop/font.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace app {

/// One glyph placed on the canvas: its rectangle (canvas pixels, y up), its part of the atlas and the
/// atlas texture it comes from.
struct PlacedGlyph {
    eng::Rect rect;
    eng::Rect uv;
    std::shared_ptr<const eng::Texture> texture;
};

/// How a label's text is set in its box.
struct TextStyle {
    int fontSize = 14;
    eng::TextAnchor alignment = eng::TextAnchor::UpperLeft;
    /// Honour "<size=N>" markup; off, the markup is drawn as the characters it is made of.
    bool richText = true;
};

/// Sets `text` in `box` (canvas pixels) the way a phone label does: size markup gives each stretch its
/// own size, words wrap at the box's width (a word longer than the width stands alone on its line),
/// "\n" breaks lines, lines stand on a common baseline as tall as their largest stretch, and the block
/// is placed by `alignment` (text taller than the box overflows it, centred the same way).
///
/// `pixelScale` is window pixels per canvas pixel: glyphs are rendered at that scale so text stays
/// sharp, and laid out in canvas pixels. Called by the canvas pass for every visible label each frame.
std::vector<PlacedGlyph> layoutText(Font& font, std::string_view text, const TextStyle& style, const eng::Rect& box,
                                    float pixelScale);

}  // namespace app
