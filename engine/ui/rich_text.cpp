#include "engine/ui/rich_text.h"

#include <charconv>
#include <optional>
#include <utility>

namespace eng {
namespace {

constexpr std::string_view kOpen = "<size=";
constexpr std::string_view kClose = "</size>";
// Sizes beyond this are no font size; the tag is then read as plain text.
constexpr int kMaxFontSize = 10000;

/// The size of a well-formed "<size=N>" at the start of `text`, and the tag's length.
std::optional<std::pair<int, std::size_t>> openTag(std::string_view text) {
    if (!text.starts_with(kOpen)) return std::nullopt;
    const std::size_t end = text.find('>', kOpen.size());
    if (end == std::string_view::npos || end == kOpen.size()) return std::nullopt;
    int size = 0;
    const char* first = text.data() + kOpen.size();
    const char* last = text.data() + end;
    const auto [ptr, ec] = std::from_chars(first, last, size);
    if (ec != std::errc() || ptr != last || size <= 0 || size > kMaxFontSize) return std::nullopt;
    return std::pair{size, end + 1};
}

}  // namespace

std::vector<TextRun> splitSizeMarkup(std::string_view text, int baseSize) {
    std::vector<TextRun> runs;
    std::vector<int> sizes{baseSize};
    std::string current;
    auto flush = [&] {
        if (!current.empty()) runs.push_back({std::move(current), sizes.back()});
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (rest.front() == '<') {
            if (const auto tag = openTag(rest)) {
                flush();
                sizes.push_back(tag->first);
                i += tag->second;
                continue;
            }
            if (rest.starts_with(kClose) && sizes.size() > 1) {
                flush();
                sizes.pop_back();
                i += kClose.size();
                continue;
            }
        }
        current += rest.front();
        ++i;
    }
    flush();
    return runs;
}

std::string plainText(std::string_view text) {
    std::string out;
    for (const TextRun& run : splitSizeMarkup(text, 0)) out += run.text;
    return out;
}

}  // namespace eng
