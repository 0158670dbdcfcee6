#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

/// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string base64Encode(std::span<const std::uint8_t> bytes);

/// Strict Base64: the RFC 4648 alphabet only, length a multiple of four, "=" padding only at the end and
/// the unused bits of the last group zero. White space before and after the text is ignored (the maker's
/// files end with a newline); white space inside it is not. Empty when the text is not Base64.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace plat
