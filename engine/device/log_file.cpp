#include "engine/device/log_file.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

fs::path LogFile::fileName(int runsAgo) {
    return runsAgo == 0 ? fs::path("vorn17.log") : fs::path("vorn17." + std::to_string(runsAgo) + ".log");
}

LogFile::LogFile(Log& log, const fs::path& folder) : log_(log), path_(folder / fileName(0)) {
    // Oldest first, so each rename moves into a name that has just been freed.
    for (int runsAgo = kRunsKept - 1; runsAgo > 0; --runsAgo) {
        std::error_code ec;
        const fs::path older = folder / fileName(runsAgo - 1);
        if (fs::exists(older, ec)) fs::rename(older, folder / fileName(runsAgo), ec);
    }
    file_ = std::fopen(path_.c_str(), "w");
    if (file_ == nullptr) {
        log_.error("Cannot write the log file " + path_.string() + " (" + std::strerror(errno) +
                   "); this run is not logged to a file");
        return;
    }
    sink_ = log_.addSink([this](const LogLine& line) {
        std::fprintf(file_, "[%s] %s\n", logLevelName(line.level).data(), line.text.c_str());
        std::fflush(file_);
    });
}

LogFile::~LogFile() {
    if (file_ == nullptr) return;
    sink_.disconnect();  // before the file it writes to closes
    std::fclose(file_);
}

}  // namespace eng
