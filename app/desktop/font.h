#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/device/log.h"
#include "engine/ui/texture.h"

namespace app {

/// One glyph of an atlas: its box relative to the pen on the baseline (pixels, y down, as fonts
/// measure), where it sits in the atlas texture (0..1, v up) and how far the pen moves after it.
struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

/// The glyphs of one font at one pixel size, rendered into a texture: white, with the coverage in alpha,
/// so text draws through the same tinted-picture path as images.
struct FontAtlas {
    int pixelSize = 0;
    /// Pixels from the baseline up to the tallest glyph, down to the lowest (negative), and the gap
    /// between lines.
    float ascent = 0, descent = 0, lineGap = 0;
    std::shared_ptr<const eng::Texture> texture;
    std::unordered_map<char32_t, Glyph> glyphs;

    /// The glyph for `c`, or for "?" when the atlas does not have it (null only if it lacks both).
    const Glyph* glyph(char32_t c) const;
    float lineHeight() const { return ascent - descent + lineGap; }
};

/// A TrueType font, and its atlases made on demand at each pixel size text is drawn at.
///
/// Sizes are em sizes, as the game's labels give them (`fontSize`, `<size=N>`), times the window's scale
/// of the canvas, so text stays sharp in a big window.
class Font {
public:
    /// The packaged font if there is one (fonts/DejaVuSans.ttf under `packagedDir`), otherwise the
    /// system's DejaVu Sans. Null, with one error line, when neither can be read.
    static std::unique_ptr<Font> loadDefault(const std::filesystem::path& packagedDir, eng::Log& log);
    /// Null, with one error line, for a file that cannot be read or is no font.
    static std::unique_ptr<Font> load(const std::filesystem::path& file, eng::Log& log);

    /// The atlas at `pixelSize` (clamped to 1..kMaxPixelSize), made now if it is the first use.
    const FontAtlas& atlas(int pixelSize);

    static constexpr int kMaxPixelSize = 256;

private:
    explicit Font(std::vector<unsigned char> data) : data_(std::move(data)) {}
    FontAtlas make(int pixelSize) const;

    std::vector<unsigned char> data_;
    std::map<int, FontAtlas> atlases_;
};

/// The code points of UTF-8 text; a malformed byte reads as U+FFFD, so bad text still draws.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace app
