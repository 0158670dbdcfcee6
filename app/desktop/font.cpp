/*
 * Loads a TrueType font, rasterises it into one texture per pixel size, and decodes UTF-8 text
 * into the code points that glyphs are looked up by. `load` checks the font data once, and `atlas`
 * then calls `make` the first time a size is asked for and keeps the result. The font library
 * counts rows from the top while textures count from the bottom, so `make` flips both the pixels
 * and the texture coordinates.
 */
#include "app/desktop/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <fstream>

namespace app {

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kPackagedFont = "fonts/DejaVuSans.ttf";

// What the game's texts use: ASCII, Latin-1 and the typographic dashes, quotes and the ellipsis.
struct Range {
    char32_t first;
    int count;
};
// Each entry is a first code point and a count: 0x20 with 0x5F characters ends at 0x7E, 0xA0 with
// 0x60 at 0xFF, and 0x2013 with 0x14 at 0x2026, the ellipsis.
constexpr std::array<Range, 3> kRanges{{{0x20, 0x5F}, {0xA0, 0x60}, {0x2013, 0x14}}};

}  // namespace

const Glyph* FontAtlas::glyph(char32_t c) const {
    // Characters outside the ranges show as a question mark; the result is null only if that glyph
    // is absent too, so callers must check.
    if (auto it = glyphs.find(c); it != glyphs.end()) return &it->second;
    auto fallback = glyphs.find(U'?');
    return fallback == glyphs.end() ? nullptr : &fallback->second;
}

std::unique_ptr<Font> Font::loadDefault(const std::filesystem::path& packagedDir, eng::Log& log) {
    std::error_code ec;
    const std::filesystem::path packaged = packagedDir / kPackagedFont;
    // The error code overload keeps a failed lookup from throwing; it then counts as not found and
    // the system font is tried.
    return load(std::filesystem::exists(packaged, ec) ? packaged : std::filesystem::path(kSystemFont), log);
}

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, eng::Log& log) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so `tellg` gives the file size. A failure there is -1,
    // which the clamp turns into 0.
    std::vector<unsigned char> data(in ? static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)) : 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) data.clear();
    stbtt_fontinfo info;
    if (data.empty() || stbtt_GetFontOffsetForIndex(data.data(), 0) < 0 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        log.error("Desktop: cannot read the font " + file.string() + "; texts are not drawn");
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(std::move(data)));
}

const FontAtlas& Font::atlas(int pixelSize) {
    // Clamping comes before the lookup, so sizes of 0 and below share the entry for 1.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto it = atlases_.find(pixelSize);
    if (it == atlases_.end()) it = atlases_.emplace(pixelSize, make(pixelSize)).first;
    return it->second;
}

FontAtlas Font::make(int pixelSize) const {
    stbtt_fontinfo info;
    // The result needs no check because `load` accepted the same bytes. `info` points into
    // `data_`, which must stay alive while it is used.
    stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
    FontAtlas atlas;
    atlas.pixelSize = pixelSize;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    atlas.ascent = static_cast<float>(ascent) * scale;
    atlas.descent = static_cast<float>(descent) * scale;
    atlas.lineGap = static_cast<float>(lineGap) * scale;

    std::array<std::vector<stbtt_packedchar>, kRanges.size()> packed;
    std::array<stbtt_pack_range, kRanges.size()> ranges{};
    for (std::size_t i = 0; i < kRanges.size(); ++i) {
        packed[i].resize(static_cast<std::size_t>(kRanges[i].count));
        // `STBTT_POINT_SIZE` makes the packer scale by the em square, as the metrics above are
        // scaled; a plain size would mean the height from ascent to descent, and glyphs and line
        // spacing would disagree.
        ranges[i].font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
        ranges[i].first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
        ranges[i].num_chars = kRanges[i].count;
        ranges[i].chardata_for_range = packed[i].data();
    }
    // Start small and double until every glyph fits: small sizes stay small textures.
    int side = 128;
    std::vector<unsigned char> bitmap;
    for (;; side *= 2) {
        bitmap.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
        stbtt_pack_context context;
        // The 1 is the padding in pixels between glyphs, which keeps neighbours from bleeding in
        // when the texture is filtered.
        if (!stbtt_PackBegin(&context, bitmap.data(), side, side, 0, 1, nullptr)) continue;
        const int fitted =
            stbtt_PackFontRanges(&context, data_.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&context);
        // 4096 is the last side tried, and its bitmap is used whether or not all glyphs fitted.
        if (fitted || side >= 4096) break;
    }

    auto texture = std::make_shared<eng::Texture>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The packer writes the top row first; textures keep the bottom row first.
            const unsigned char alpha =
                bitmap[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)];
            texture->setPixel(x, side - 1 - y, {255, 255, 255, alpha});
        }
    atlas.texture = std::move(texture);

    for (std::size_t r = 0; r < kRanges.size(); ++r)
        for (int i = 0; i < kRanges[r].count; ++i) {
            // The pen starts at 0 for each glyph, so after the call `penX` is that glyph's
            // advance.
            float penX = 0, penY = 0;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(packed[r].data(), side, side, i, &penX, &penY, &q, 0);
            // Flipping the rows swaps the vertical coordinates: a glyph from 0.25 to 0.5 below the
            // top lies from 0.5 to 0.75 above the bottom.
            atlas.glyphs[kRanges[r].first + static_cast<char32_t>(i)] =
                Glyph{q.x0, q.y0, q.x1, q.y1, q.s0, 1 - q.t1, q.s1, 1 - q.t0, penX};
        }
    return atlas;
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    // Each step uses at least one byte and adds one code point, so the byte count is always
    // enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // Checking the length first keeps the loop below inside the text. A sequence cut off at
        // the end gives one replacement character per leftover byte.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte. For C3 A9, the lead leaves 3, and 3
        // * 64 + 0x29 gives 0xE9, "é".
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(valid ? c : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so C3 followed by "A" gives a
        // replacement character and then the "A".
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

}  // namespace app
