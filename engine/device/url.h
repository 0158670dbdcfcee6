#pragma once

#include <string>
#include <string_view>

namespace eng {

/// The scheme of a URL in lower case ("http", "mailto", ...), or empty when the text has none
/// (a plain path such as "/usr/share/vorn17/a.txt" or "assets/a.txt").
std::string urlScheme(std::string_view url);

/// Percent-encodes every byte outside RFC 3986's unreserved set and `keep`, for building query values
/// and mail addresses into links.
std::string percentEncode(std::string_view text, std::string_view keep = {});

}  // namespace eng
