#pragma once

// Each way a whole-file read refuses a file that is there, with what eng::readWholeFile says of it, so
// every reader's tests hold its log line to the same words.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/hostile_files.h"

namespace test {

/// What the reader says of `kind`; nothing for a missing file, which each site words its own way.
inline std::string readerReason(HostileFile kind) {
    switch (kind) {
        case HostileFile::Folder: return "it is a folder";
        case HostileFile::Fifo: return "not a regular file";
        case HostileFile::ReadFails: return "Input/output error";
        case HostileFile::Missing: return {};
    }
    return {};
}

struct UnreadableFile {
    std::string name;
    std::function<void(const std::filesystem::path&)> make;
    std::string reason;
};

/// A folder, a FIFO, a file whose read fails and one a byte over `maxBytes`.
inline std::vector<UnreadableFile> unreadableFiles(std::size_t maxBytes) {
    std::vector<UnreadableFile> all;
    for (HostileFile kind : allHostileFiles()) {
        if (kind == HostileFile::Missing) continue;
        all.push_back({hostileFileName(kind),
                       [kind](const std::filesystem::path& file) { makeHostileFile(file, kind); }, readerReason(kind)});
    }
    // Whatever an earlier case left goes first: writing through its FIFO or memory link would not do.
    const auto tooLarge = [maxBytes](const std::filesystem::path& file) {
        makeHostileFile(file, HostileFile::Missing);
        makeSparseFile(file, maxBytes + 1);
    };
    all.push_back({"TooLarge", tooLarge, "larger than " + std::to_string(maxBytes) + " bytes"});
    return all;
}

}  // namespace test
