#include "engine/device/paths.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/device/log.h"

#ifndef VORN17_INSTALLED_ASSETS
#define VORN17_INSTALLED_ASSETS "/usr/local/share/vorn17"
#endif
#ifndef VORN17_ASSETS_FROM_BINARY
#define VORN17_ASSETS_FROM_BINARY "../share/vorn17"
#endif
#ifndef VORN17_SOURCE_ASSETS
#define VORN17_SOURCE_ASSETS "assets"
#endif

namespace eng {

namespace fs = std::filesystem;

namespace {

// An environment variable that is set and not empty (XDG treats an empty value as unset).
const char* envValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

Paths::Paths(const PathsOptions& options, Log& log)
    : log_(log),
      packaged_(options.packagedDir.empty() ? defaultPackaged() : options.packagedDir),
      persistent_(options.persistentDir.empty() ? defaultPersistent() : options.persistentDir) {}

fs::path Paths::defaultPackaged() {
    std::error_code ec;  // no /proc: an empty path, so only the built-in places are looked at
    return defaultPackaged(fs::read_symlink("/proc/self/exe", ec));
}

fs::path Paths::defaultPackaged(const fs::path& executable) {
    std::error_code ec;
    // An install finds its own folder wherever it was put, not only at the prefix it was configured for.
    if (!executable.empty()) {
        const fs::path beside = (executable.parent_path() / VORN17_ASSETS_FROM_BINARY).lexically_normal();
        if (fs::is_directory(beside, ec)) return beside;
    }
    const fs::path installed = VORN17_INSTALLED_ASSETS;
    if (fs::is_directory(installed, ec)) return installed;
    return VORN17_SOURCE_ASSETS;
}

fs::path Paths::defaultPersistent() {
    if (const char* xdg = envValue("XDG_DATA_HOME")) return fs::path(xdg) / "vorn17";
    if (const char* home = envValue("HOME")) return fs::path(home) / ".local" / "share" / "vorn17";
    // No home at all (a bare service account): keep the data beside the working folder rather than fail.
    return fs::path(".vorn17");
}

const fs::path& Paths::persistent() {
    persistentWritable();
    return persistent_;
}

bool Paths::persistentWritable() {
    if (writable_) return *writable_;
    std::error_code ec;
    fs::create_directories(persistent_, ec);
    std::string reason;
    if (ec) {
        reason = ec.message();
    } else if (!fs::is_directory(persistent_, ec)) {
        reason = "it is not a folder";
    } else if (::access(persistent_.c_str(), W_OK | X_OK) != 0) {
        reason = std::strerror(errno);
    }
    writable_ = reason.empty();
    if (!*writable_) {
        log_.error("Cannot write to the data folder " + persistent_.string() + " (" + reason +
                   "): settings, caches and logs will not be kept. Use --data-dir to choose another folder.");
    }
    return *writable_;
}

}  // namespace eng
