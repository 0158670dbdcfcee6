#pragma once

#include <filesystem>
#include <optional>

namespace eng {

class Log;

/// Where the two device folders are; an empty path means "the default".
struct PathsOptions {
    std::filesystem::path packagedDir;
    std::filesystem::path persistentDir;
};

/// The packaged folder (read-only assets shipped with the game) and the persistent data folder
/// (settings, caches, logs: what a phone keeps for the app between runs).
///
/// Packaged defaults to the installed share folder when it exists, else the source tree's assets/, so a
/// fresh checkout plays without installing. Persistent defaults to $XDG_DATA_HOME/vorn17, else
/// ~/.local/share/vorn17. Tests point both at their own folders.
class Paths {
public:
    Paths(const PathsOptions& options, Log& log);

    /// The read-only asset folder. Never created or written.
    const std::filesystem::path& packaged() const { return packaged_; }

    /// The persistent data folder, created on the first call. When it cannot be created or written,
    /// one error line says so and the path is still returned: writers then fail and log on their own,
    /// and the game plays on without keeping anything.
    const std::filesystem::path& persistent();

    /// True when the persistent folder exists and can be written; creates it like `persistent()`.
    bool persistentWritable();

    /// The packaged folder a build uses when nothing is given: share/vorn17 beside the running binary's
    /// bin/, else the configured install prefix's, else the source tree's.
    static std::filesystem::path defaultPackaged();
    /// The same for the binary at `executable` (empty when unknown).
    static std::filesystem::path defaultPackaged(const std::filesystem::path& executable);
    /// The persistent folder used when nothing is given, from the environment.
    static std::filesystem::path defaultPersistent();

private:
    Log& log_;
    std::filesystem::path packaged_;
    std::filesystem::path persistent_;
    std::optional<bool> writable_;  // decided on first use
};

}  // namespace eng
