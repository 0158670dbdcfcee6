#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// A stretch of a label drawn at one font size.
struct TextRun {
    std::string text;
    int fontSize;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// Splits a label's text at its size markup: "<size=N>" (N a whole number of points) draws what
/// follows at size N until the matching "</size>"; sizes nest. A size left open runs to the end of the
/// text; a "</size>" with none open, or anything else in angle brackets, is plain text. Runs outside
/// any size tag have `baseSize`. Empty runs are left out. Called by the renderer and for measuring.
std::vector<TextRun> splitSizeMarkup(std::string_view text, int baseSize);

/// The text as it reads on screen: the size markup removed, everything else kept.
std::string plainText(std::string_view text);

}  // namespace eng
