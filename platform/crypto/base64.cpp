#include "platform/crypto/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

namespace plat {
namespace {

constexpr std::uint8_t kNotBase64 = 0xff;
constexpr std::size_t kChunkBytes = 3 << 20;

constexpr std::array<std::uint8_t, 256> makeDigitValues() {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::array<std::uint8_t, 256> values{};
    values.fill(kNotBase64);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return values;
}

constexpr std::array<std::uint8_t, 256> kDigitValues = makeDigitValues();

std::uint8_t digitValue(char c) { return kDigitValues[static_cast<unsigned char>(c)]; }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimSpace(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// OpenSSL's block decoder is lenient (it skips some white space and accepts unused bits), so the text
// is checked here first and only handed to it once it is canonical.
bool isCanonical(std::string_view text, std::size_t& padding) {
    if (text.size() % 4 != 0) return false;
    padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t digits = text.size() - padding;
    for (std::size_t i = 0; i < digits; ++i) {
        if (digitValue(text[i]) == kNotBase64) return false;
    }
    if (padding == 0) return true;
    // The last digit carries 4 (one "=") or 2 (two "=") bits that encode nothing and must be zero.
    const std::uint8_t unusedBits = padding == 2 ? 0x0f : 0x03;
    return (digitValue(text[digits - 1]) & unusedBits) == 0;
}

}  // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    // OpenSSL takes int lengths; whole groups of kChunkBytes keep every call in range at any size.
    for (std::size_t in = 0, at = 0; in < bytes.size(); in += kChunkBytes, at += kChunkBytes / 3 * 4) {
        const std::size_t n = std::min(kChunkBytes, bytes.size() - in);
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + at), bytes.data() + in, static_cast<int>(n));
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    text = trimSpace(text);
    std::size_t padding = 0;
    if (!isCanonical(text, padding)) return std::nullopt;

    std::vector<std::uint8_t> out(text.size() / 4 * 3);
    constexpr std::size_t kChunkChars = kChunkBytes / 3 * 4;
    for (std::size_t in = 0, at = 0; in < text.size(); in += kChunkChars, at += kChunkBytes) {
        const std::size_t n = std::min(kChunkChars, text.size() - in);
        const int written = EVP_DecodeBlock(out.data() + at, reinterpret_cast<const unsigned char*>(text.data() + in),
                                            static_cast<int>(n));
        if (written != static_cast<int>(n / 4 * 3)) return std::nullopt;
    }
    // EVP_DecodeBlock decodes "=" as zero bits and counts them; drop those bytes.
    out.resize(out.size() - padding);
    return out;
}

}  // namespace plat
