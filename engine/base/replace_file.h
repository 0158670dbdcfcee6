#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Writes all of `text`; false with errno set when a write fails.
bool writeAll(int fd, std::string_view text);

/// Replaces the regular file `file` (or makes it, where nothing is there yet) with `text` through a
/// temporary file beside it, then a rename: a failed write leaves the old content as it was. An
/// existing file keeps its mode, a new one gets `newFileMode`. A symbolic link is followed to the file
/// it names and stays a link. Anything else there (a folder, a pipe, a device) is refused: a pipe would
/// hang the writer and a device must never be swapped for a plain file. Returns why it failed, or
/// nothing once all of `text` is in place.
std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view text, mode_t newFileMode);

}  // namespace eng
