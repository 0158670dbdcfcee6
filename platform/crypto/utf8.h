#pragma once

#include <string>
#include <string_view>

namespace plat {

/// True when `text` is well-formed UTF-8 (RFC 3629: shortest forms only, no surrogates, nothing above
/// U+10FFFF).
bool isValidUtf8(std::string_view text);

/// `text` with every ill-formed sequence replaced by U+FFFD, the way a text is encoded to UTF-8 when it
/// holds something that cannot be encoded; well-formed text comes back unchanged.
std::string toValidUtf8(std::string_view text);

}  // namespace plat
