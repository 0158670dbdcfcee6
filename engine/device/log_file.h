#pragma once

#include <cstdio>
#include <filesystem>

#include "engine/device/log.h"

namespace eng {

/// Writes every line of a log to a file in the persistent folder while it lives, keeping the last
/// three runs: at start vorn17.1.log becomes vorn17.2.log, vorn17.log becomes vorn17.1.log, and this
/// run writes a fresh vorn17.log. Each line is flushed as it is written, so a crash keeps the lines
/// that led up to it.
class LogFile {
public:
    static constexpr int kRunsKept = 3;

    /// Rotates and opens the file in `folder`. When it cannot be opened, one error line goes to the
    /// log's other sinks and nothing is written to a file.
    LogFile(Log& log, const std::filesystem::path& folder);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    /// The file of this run: `folder`/vorn17.log.
    const std::filesystem::path& path() const { return path_; }

    /// The name of the file `runsAgo` runs back: 0 = vorn17.log, 1 = vorn17.1.log, ...
    static std::filesystem::path fileName(int runsAgo);

private:
    Log& log_;
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    Connection sink_;
};

}  // namespace eng
