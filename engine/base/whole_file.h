#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace eng {

/// What a whole-file read may take.
struct WholeFileLimits {
    /// Larger files are refused before a byte is read, so a huge file costs nothing.
    std::size_t maxBytes = std::numeric_limits<std::size_t>::max();
    /// Folders are always refused. Pipes and devices are refused unless a tool reads what the user
    /// named on its command line: a FIFO left in the data folder must not hang the game's start.
    bool regularFilesOnly = true;
};

/// Reads the whole of `file`, or says why it cannot in `error` (a short text such as "it is a folder",
/// "Permission denied", "larger than 1024 bytes") and returns nothing. Never throws: a stream read
/// whole through istreambuf_iterator throws on a read error whatever its exception mask, and that ended
/// the program on a folder or an unreadable file.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& error,
                                         const WholeFileLimits& limits = {});

}  // namespace eng
