#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/signal.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Log;

/// One stored value: a 32-bit integer, a float or a string.
using PrefValue = std::variant<int, float, std::string>;

enum class PrefType { Int, Float, String };

PrefType prefType(const PrefValue& value);
/// "int", "float" or "string": the names the trace uses.
std::string_view prefTypeName(PrefType type);

/// The stored settings: the game's key/value store of ints, floats and strings that survives restarts.
///
/// Typed as the game expects: a read returns the stored value only when it was written with the same
/// type, otherwise the caller's default (an int read of a key holding a string gives the default).
/// Writing a key with another type replaces it. Nothing ever deletes a key.
///
/// Storage: one SQLite file, one row per key. Reads come from an in-memory copy loaded at open; every
/// set is its own committed transaction before the call returns. The journal is WAL with
/// synchronous=FULL: WAL commits with a single append and one fsync of the log (the rollback journal
/// needs several fsyncs per commit), and FULL makes that fsync part of every commit, so a write
/// survives not only a killed process (NORMAL would already) but also a phone whose battery dies a
/// moment after a level is won. The game writes a handful of keys per scene, so the fsync is cheap
/// next to losing progress.
///
/// A file that cannot be opened or read back is moved aside under a time-stamped name, one error line
/// is logged and a fresh file is started; if even that fails the settings live in memory for this run.
class Prefs {
public:
    /// Opens (or creates) the store at `file`. Never throws; problems are logged to `log`.
    Prefs(std::filesystem::path file, Log& log);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// The stored int, or `fallback` when the key is absent or holds another type.
    int getInt(std::string_view key, int fallback = 0) const;
    /// The stored float, or `fallback` when the key is absent or holds another type.
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    /// The stored string, or `fallback` when the key is absent or holds another type.
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    /// True when the key holds a value of any type.
    bool hasKey(std::string_view key) const;
    /// Every stored key with its value, in key order (for tools that show the whole store).
    const std::map<std::string, PrefValue, std::less<>>& values() const { return cache_; }

    /// Each set is committed to the file before it returns and then reported to `writes()`.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    /// Observers of every write: key and the new value (its type is the variant's alternative).
    Signal<std::string, PrefValue>& writes() { return writes_; }

    /// False when the settings could not be kept in a file and only last for this run.
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }

private:
    bool open(std::string& error);
    bool load(std::string& error);
    void close();
    void set(std::string_view key, PrefValue value);
    void store(const std::string& key, const PrefValue& value);

    template <class T>
    const T* find(std::string_view key) const;

    std::filesystem::path file_;
    Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, PrefValue, std::less<>> cache_;
    Signal<std::string, PrefValue> writes_;
};

}  // namespace eng
