#include "platform/crypto/utf8.h"

#include <cstdint>
#include <cstring>

namespace plat {
namespace {

struct Step {
    std::size_t length;  // bytes taken: the whole character, or the longest prefix of one that was ill-formed
    bool valid;
};

// Reads the character starting at `at` (not ASCII). An ill-formed sequence takes as many bytes as could
// still have begun a character, so one replacement stands for each broken character.
Step readMultiByte(std::string_view text, std::size_t at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    std::size_t continuation = 0;
    std::uint8_t low = 0x80;  // the range of the second byte; later bytes are always 0x80..0xBF
    std::uint8_t high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        continuation = 1;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        continuation = 2;
        if (lead == 0xe0) low = 0xa0;   // shorter forms exist for these
        if (lead == 0xed) high = 0x9f;  // U+D800..U+DFFF are surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        continuation = 3;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;  // nothing above U+10FFFF
    } else {
        return {1, false};
    }
    for (std::size_t k = 1; k <= continuation; ++k) {
        if (at + k >= text.size()) return {k, false};
        const auto b = static_cast<std::uint8_t>(text[at + k]);
        const std::uint8_t lo = k == 1 ? low : 0x80;
        const std::uint8_t hi = k == 1 ? high : 0xbf;
        if (b < lo || b > hi) return {k, false};
    }
    return {continuation + 1, true};
}

// Length of the run of ASCII bytes at `at`, eight at a time: documents are almost all ASCII.
std::size_t asciiRun(std::string_view text, std::size_t at) {
    std::size_t i = at;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, text.data() + i, sizeof chunk);
        if (chunk & 0x8080808080808080ull) break;
    }
    while (i < text.size() && static_cast<std::uint8_t>(text[i]) < 0x80) ++i;
    return i - at;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        at += asciiRun(text, at);
        if (at == text.size()) break;
        const Step step = readMultiByte(text, at);
        if (!step.valid) return false;
        at += step.length;
    }
    return true;
}

std::string toValidUtf8(std::string_view text) {
    static constexpr std::string_view kReplacement = "\xef\xbf\xbd";
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t ascii = asciiRun(text, at);
        out.append(text.substr(at, ascii));
        at += ascii;
        if (at == text.size()) break;
        const Step step = readMultiByte(text, at);
        out.append(step.valid ? text.substr(at, step.length) : kReplacement);
        at += step.length;
    }
    return out;
}

}  // namespace plat
