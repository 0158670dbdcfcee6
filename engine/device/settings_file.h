#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

class Log;

/// The settings supplied with the game: one INI file, vorn17.ini, whose keys have several owners. The
/// device reads its own (device_settings.h) and the layers above hand it readers of theirs, so the file
/// is read in one pass: every complaint comes in line order, and a key no owner knows is reported once.
///
/// Lines starting with "#" or ";" are comments. A bad line is logged with its line number (never its
/// value: one of them is a secret) and skipped; the rest of the file still counts.
namespace settings_file {

inline constexpr const char* kFileName = "vorn17.ini";
/// A settings file is a page of short lines; one larger than this is refused unread, so a stray huge
/// file cannot hold up the start.
inline constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

/// What a value did to its owner's settings: taken, taken with a warning, or refused.
enum class Take { Ok, Warn, Refuse };

/// One key of a table: its "section.key" name, what a value does to the settings it fills, and what
/// the log line says is expected when the value is doubtful or refused.
template <class Settings>
struct Key {
    std::string_view name;
    Take (*apply)(Settings&, std::string_view value);
    std::string_view expected;
};

/// `Key::apply` for a key whose value is kept as written in the text field `Field`.
template <class Settings, std::string Settings::*Field>
Take keepText(Settings& settings, std::string_view value) {
    settings.*Field = value;
    return Take::Ok;
}

/// How an owner took a line with one of its keys.
struct Outcome {
    Take take;
    std::string_view expected;
};

/// One owner's keys: takes a line whose "section.key" is its own and says how; nothing for any other key.
using Reader = std::function<std::optional<Outcome>(std::string_view name, std::string_view value)>;

/// A reader of a table of keys into `settings`; both must outlive the reading.
template <class Settings, std::size_t N>
Reader readerOf(Settings& settings, const Key<Settings> (&keys)[N]) {
    return [&settings, &keys](std::string_view name, std::string_view value) -> std::optional<Outcome> {
        for (const Key<Settings>& key : keys)
            if (key.name == name) return Outcome{key.apply(settings, value), key.expected};
        return std::nullopt;
    };
}

/// Reads settings text, each line by the first reader that owns its key; `sourceName` names the text
/// in log lines.
void parse(std::string_view text, std::string_view sourceName, Log& log, std::span<const Reader> readers);

/// The text of one settings file, held to `kMaxBytes`. Nothing when it cannot be read: `error` says why,
/// and `missing` tells a file that is simply not there from one that is (a folder, a pipe, a read error,
/// too large).
std::optional<std::string> readText(const std::filesystem::path& file, std::string& error, bool& missing);

/// Reads the first file found of: `configFile` (when given), the persistent folder's vorn17.ini, the
/// packaged folder's vorn17.ini. One that is there but cannot be read (a folder, a pipe, a read error,
/// over `kMaxBytes`) is logged with its reason and passed over like a missing one. Returns the file
/// read; none found: an empty path and a warning line, and the readers' settings keep their defaults.
std::filesystem::path load(const std::filesystem::path& configFile, const std::filesystem::path& persistentDir,
                           const std::filesystem::path& packagedDir, Log& log, std::span<const Reader> readers);

}  // namespace settings_file
}  // namespace eng
