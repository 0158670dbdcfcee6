#pragma once

#include <chrono>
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
/// Only a file that is not a settings store (not a database, a damaged one, or another program's
/// tables) is moved aside under a time-stamped name, with one error line, and a fresh file started.
/// A passing fault never costs a stored value: a store another program holds is waited for, one that
/// cannot be written (read-only, a full disk) is read as it is; either way one warning is logged, the
/// values read stay, and the writes it refuses are kept for the run and tried again at the next write
/// or once the retry interval has passed (see `pump`), and once more when the store closes.
class Prefs {
public:
    /// How long a write waits for another program that holds the file, and how often refused writes are
    /// tried again. Tries after the first refusal never wait, so a store that stays locked never
    /// stalls the game's frames.
    struct Timings {
        std::chrono::milliseconds busyTimeout{3000};
        std::chrono::milliseconds retryInterval{5000};
    };

    /// Opens (or creates) the store at `file`. Never throws; problems are logged to `log`.
    Prefs(std::filesystem::path file, Log& log) : Prefs(std::move(file), log, Timings{}) {}
    Prefs(std::filesystem::path file, Log& log, Timings timings);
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

    /// Each set is committed to the file before it returns (unless the file refuses it; then it is kept
    /// and tried again) and then reported to `writes()`.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    /// Observers of every write: key and the new value (its type is the variant's alternative).
    Signal<std::string, PrefValue>& writes() { return writes_; }

    /// Called once a frame: tries the refused writes again once the retry interval has passed.
    void pump();

    /// False while the file does not take the settings' writes: they last for this run unless a retry
    /// succeeds.
    bool persistent() const { return db_ != nullptr && unsaved_.empty(); }
    const std::filesystem::path& file() const { return file_; }

private:
    // Unchanging: read-only, assuming nobody changes the file (no locks, no WAL companions).
    enum class Access { Write, Read, Unchanging };
    enum class Fault { None, Busy, Unwritable, NotAStore };
    struct Attempt {
        Fault fault = Fault::None;
        std::string error;
    };

    Attempt open(Access access, std::chrono::milliseconds wait);
    Attempt prepare(Access access);
    Attempt load();
    Attempt failure(std::string error);
    void close();
    void carryOn(const Attempt& refused, const Attempt& read);
    void setAside(const Attempt& notAStore);
    void set(std::string_view key, PrefValue value);
    void writeUnsaved(std::chrono::milliseconds wait);
    Attempt storeUnsaved();

    template <class T>
    const T* find(std::string_view key) const;

    std::filesystem::path file_;
    Log& log_;
    Timings timings_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, PrefValue, std::less<>> cache_;
    std::map<std::string, PrefValue, std::less<>> unsaved_;  // set, not yet in the file
    std::chrono::steady_clock::time_point nextRetry_;
    bool refusing_ = false;  // the file refuses writes: said once, then tried again at intervals
    Signal<std::string, PrefValue> writes_;
};

}  // namespace eng
