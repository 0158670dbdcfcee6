#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Writes `text` as the whole of `file` through a temporary file beside it, synced and then renamed
/// over it, so `file` is either what it was or all of `text`: a failed write (a full disk, a missing
/// folder) never leaves half a file. Returns why it failed, or nothing. Never throws.
std::optional<std::string> replaceWholeFile(const std::filesystem::path& file, std::string_view text);

}  // namespace eng
