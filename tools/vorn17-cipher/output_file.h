#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

/// Writes the tool's result where `-o` names, and says why it could not (or returns nothing once all of
/// `text` is written).
///
/// A regular file, or a name with nothing there yet, is replaced through a temporary file beside it, so
/// a failed run leaves the old content as it was; an existing file keeps its mode, a new one gets
/// `newFileMode`. A symbolic link is followed to the file it names and stays a link. Anything else
/// (standard output as "-", a device, a pipe) is written as it stands: replacing /dev/full with a
/// regular file, as root could, breaks the machine for everyone.
std::optional<std::string> writeOutput(const std::string& path, std::string_view text, mode_t newFileMode);
