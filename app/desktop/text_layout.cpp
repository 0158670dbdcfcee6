#include "app/desktop/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rich_text.h"

namespace app {

namespace {

// A code point with the atlas it is drawn from.
struct Letter {
    char32_t c;
    const FontAtlas* atlas;
    float advance;  // canvas pixels
};

struct Line {
    std::vector<Letter> letters;
    float width = 0;
    float ascent = 0;   // canvas pixels above the baseline
    float descent = 0;  // below it (positive)
    float height = 0;
};

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Breaks the letters into lines no wider than `maxWidth`, at spaces where it can.
std::vector<Line> breakLines(const std::vector<Letter>& letters, float maxWidth) {
    std::vector<Line> lines(1);
    std::size_t lineStart = 0;  // index into `letters` of the current line's first letter
    std::size_t lastSpace = std::string_view::npos;
    auto measure = [&](std::size_t from, std::size_t to) {
        float w = 0;
        for (std::size_t i = from; i < to; ++i) w += letters[i].advance;
        return w;
    };
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // [from, to) of each line
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (letters[i].c == U'\n') {
            spans.emplace_back(lineStart, i);
            lineStart = i + 1;
            lastSpace = std::string_view::npos;
            continue;
        }
        if (isSpace(letters[i].c)) lastSpace = i;
        if (measure(lineStart, i + 1) > maxWidth + 0.01f && !isSpace(letters[i].c) &&
            lastSpace != std::string_view::npos && lastSpace > lineStart) {
            spans.emplace_back(lineStart, lastSpace);
            lineStart = lastSpace + 1;
            lastSpace = std::string_view::npos;
        }
    }
    spans.emplace_back(lineStart, letters.size());

    lines.assign(spans.size(), Line{});
    for (std::size_t l = 0; l < spans.size(); ++l) {
        Line& line = lines[l];
        auto [from, to] = spans[l];
        // Spaces at the end of a wrapped line take no room, so the line aligns on its last word.
        while (to > from && isSpace(letters[to - 1].c)) --to;
        line.letters.assign(letters.begin() + static_cast<std::ptrdiff_t>(from),
                            letters.begin() + static_cast<std::ptrdiff_t>(to));
        line.width = measure(from, to);
    }
    return lines;
}

float horizontalFraction(eng::TextAnchor a) {
    switch (a) {
        case eng::TextAnchor::UpperCenter:
        case eng::TextAnchor::MiddleCenter:
        case eng::TextAnchor::LowerCenter: return 0.5f;
        case eng::TextAnchor::UpperRight:
        case eng::TextAnchor::MiddleRight:
        case eng::TextAnchor::LowerRight: return 1;
        default: return 0;
    }
}

// 1 for the top of the box, 0.5 the middle, 0 the bottom.
float verticalFraction(eng::TextAnchor a) {
    switch (a) {
        case eng::TextAnchor::MiddleLeft:
        case eng::TextAnchor::MiddleCenter:
        case eng::TextAnchor::MiddleRight: return 0.5f;
        case eng::TextAnchor::LowerLeft:
        case eng::TextAnchor::LowerCenter:
        case eng::TextAnchor::LowerRight: return 0;
        default: return 1;
    }
}

}  // namespace

std::vector<PlacedGlyph> layoutText(Font& font, std::string_view text, const TextStyle& style, const eng::Rect& box,
                                    float pixelScale) {
    if (pixelScale <= 0) return {};
    const std::vector<eng::TextRun> runs = style.richText
                                               ? eng::splitSizeMarkup(text, style.fontSize)
                                               : std::vector<eng::TextRun>{{std::string(text), style.fontSize}};

    std::vector<Letter> letters;
    for (const eng::TextRun& run : runs) {
        if (run.fontSize <= 0) continue;
        const FontAtlas& atlas =
            font.atlas(static_cast<int>(std::lround(static_cast<float>(run.fontSize) * pixelScale)));
        for (char32_t c : decodeUtf8(run.text)) {
            if (c == U'\r') continue;
            const Glyph* g = c == U'\n' ? nullptr : atlas.glyph(c);
            letters.push_back({c, &atlas, g ? g->advance / pixelScale : 0});
        }
    }
    std::vector<Line> lines = breakLines(letters, box.width);

    float blockHeight = 0;
    const float baseHeight =
        font.atlas(static_cast<int>(std::lround(static_cast<float>(style.fontSize) * pixelScale))).lineHeight() /
        pixelScale;
    for (Line& line : lines) {
        for (const Letter& l : line.letters) {
            line.ascent = std::max(line.ascent, l.atlas->ascent / pixelScale);
            line.descent = std::max(line.descent, -l.atlas->descent / pixelScale);
            line.height = std::max(line.height, l.atlas->lineHeight() / pixelScale);
        }
        if (line.letters.empty()) {  // an empty line still takes the label's own line height
            line.height = baseHeight;
            line.ascent = baseHeight * 0.8f;
        }
        blockHeight += line.height;
    }

    std::vector<PlacedGlyph> placed;
    const float top = box.y + box.height - (box.height - blockHeight) * (1 - verticalFraction(style.alignment));
    float lineTop = top;
    for (const Line& line : lines) {
        const float baseline = lineTop - line.ascent;
        float penX = box.x + (box.width - line.width) * horizontalFraction(style.alignment);
        for (const Letter& l : line.letters) {
            if (const Glyph* g = l.atlas->glyph(l.c); g && g->x1 > g->x0) {
                // Glyph boxes are in pixels with y down from the baseline; the canvas has y up.
                placed.push_back({{penX + g->x0 / pixelScale, baseline - g->y1 / pixelScale,
                                   (g->x1 - g->x0) / pixelScale, (g->y1 - g->y0) / pixelScale},
                                  {g->u0, g->v0, g->u1 - g->u0, g->v1 - g->v0},
                                  l.atlas->texture});
            }
            penX += l.advance;
        }
        lineTop -= line.height;
    }
    return placed;
}

}  // namespace app
