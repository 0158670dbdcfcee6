#include "engine/device/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/base/check.h"
#include "engine/device/log.h"
#include "engine/device/prefs_schema.h"
#include "engine/device/url.h"

namespace eng {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

namespace {

// Values are stored with SQLite's own storage classes, so the file reads naturally in any SQLite tool:
// INTEGER for ints, REAL for floats, TEXT for strings. The value column has no declared type (see
// kPrefsSchema), which keeps each value in the class it was written with.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

// True when another process holds a lock on the store or on its shared-memory index: SQLite keeps one
// on the index for as long as a connection is open, so renaming the files then would pull them from
// under a running program.
bool heldByAnotherProcess(const fs::path& file) {
    for (const fs::path& name : {file, fs::path(file.string() + "-shm")}) {
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
        ::close(fd);
        if (held) return true;
    }
    return false;
}

// Moves `file` and its WAL companions aside under "<name>.damaged-<UTC stamp>", adding a counter when
// that name is taken, so no earlier copy is ever overwritten. Returns the new name of the main file.
fs::path moveAside(const fs::path& file, std::error_code& ec) {
    const std::string base = file.string() + ".damaged-" + utcStamp();
    fs::path aside = base;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) return {};
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = file.string() + companion;
        std::error_code ignored;
        if (fs::exists(from, ignored)) fs::rename(from, aside.string() + companion, ignored);
    }
    return aside;
}

// Runs one statement that returns nothing or a single text, which goes to `first` when asked for.
int exec(sqlite3* db, const char* sql, std::string* first = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    bool seen = false;
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (first != nullptr && !seen && text != nullptr) *first = reinterpret_cast<const char*>(text);
        seen = true;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The store as an SQLite URI that reads the file without locks or companions (SQLite decodes the
// path's escapes).
std::string unchangingUri(const fs::path& file) {
    return "file:" + percentEncode(fs::absolute(file).string(), "/") + "?immutable=1";
}

// True when a write-ahead log with commits not yet copied into the file lies beside it.
bool holdsWalLog(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file.string() + "-wal", ec);
    return !ec && size > 0;
}

std::string settingsCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " setting" : " settings"); }

}  // namespace

PrefType prefType(const PrefValue& value) { return static_cast<PrefType>(value.index()); }

std::string_view prefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::String: return "string";
    }
    return "int";
}

Prefs::Prefs(fs::path file, Log& log, Timings timings) : file_(std::move(file)), log_(log), timings_(timings) {
    Attempt attempt = open(Access::Write, timings_.busyTimeout);
    if (attempt.fault == Fault::None) return;
    if (attempt.fault != Fault::NotAStore) {
        // A lock that outlasted the wait would only block a second time: the read goes first or not at all.
        const milliseconds wait = attempt.fault == Fault::Busy ? milliseconds(0) : timings_.busyTimeout;
        Attempt read = open(Access::Read, wait);
        // In a read-only folder SQLite cannot make the WAL companions it reads through; with no log
        // left by the last run, the file alone holds every value and can be read as it stands.
        if (read.fault == Fault::Unwritable && !holdsWalLog(file_)) read = open(Access::Unchanging, wait);
        close();
        if (read.fault != Fault::NotAStore) {
            carryOn(attempt, read);
            return;
        }
        attempt = read;
    }
    setAside(attempt);
}

Prefs::~Prefs() {
    if (!unsaved_.empty()) writeUnsaved(timings_.busyTimeout);
    if (!unsaved_.empty()) {
        log_.error("Lost " + settingsCount(unsaved_.size()) + " set in this run: " + file_.string() +
                   " never took them");
    }
    close();
}

Prefs::Attempt Prefs::failure(std::string error) {
    if (error.empty()) error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    const int code = db_ != nullptr ? sqlite3_errcode(db_) & 0xff : SQLITE_NOMEM;
    close();
    switch (code) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return {Fault::NotAStore, std::move(error)};
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return {Fault::Busy, std::move(error)};
        // Anything else (read-only, full, an I/O error) may pass and says nothing against the file.
        default: return {Fault::Unwritable, std::move(error)};
    }
}

Prefs::Attempt Prefs::open(Access access, milliseconds wait) {
    close();
    std::error_code ec;
    const fs::file_status status = fs::status(file_, ec);
    // SQLite would wait for ever reading a pipe, and a folder can never become a store.
    if (fs::exists(status) && !fs::is_regular_file(status)) return {Fault::NotAStore, "not a file"};
    const std::string name = access == Access::Unchanging ? unchangingUri(file_) : file_.string();
    const int flags = access == Access::Write  ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : access == Access::Read ? SQLITE_OPEN_READONLY
                                               : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) return failure({});
    sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));
    return prepare(access);
}

Prefs::Attempt Prefs::prepare(Access access) {
    const bool write = access == Access::Write;
    // A read-only file opens for writing and only refuses the first write; better known now.
    if (write && sqlite3_db_readonly(db_, "main") == 1) return failure("the file is read-only");
    std::string mode;
    if (write && exec(db_, "PRAGMA journal_mode=WAL", &mode) != SQLITE_OK) return failure({});
    if (write && mode != "wal") return failure("the journal stays " + mode);
    if (write && exec(db_, "PRAGMA synchronous=FULL") != SQLITE_OK) return failure({});
    std::string check;
    if (exec(db_, "PRAGMA quick_check", &check) != SQLITE_OK) return failure({});
    if (check != "ok") {
        close();
        return {Fault::NotAStore, "damaged: " + check};
    }
    std::string why;
    switch (checkPrefsSchema(db_, why)) {
        case PrefsSchema::Ours: break;
        case PrefsSchema::Empty:
            if (!write) {  // nothing stored yet, and nothing to create in a file only read
                close();
                return {};
            }
            if (exec(db_, kPrefsSchema) != SQLITE_OK) return failure({});
            break;
        case PrefsSchema::Foreign: close(); return {Fault::NotAStore, "not a settings store: " + why};
        case PrefsSchema::Unread: return failure(why);
    }
    if (const Attempt loaded = load(); loaded.fault != Fault::None) return loaded;
    if (write && sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK) return failure({});
    if (!write) close();  // what was read is in the cache; a write opens the file afresh
    return {};
}

Prefs::Attempt Prefs::load() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) return failure({});
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(stmt, 0);
        if (name == nullptr) continue;
        const std::string key = reinterpret_cast<const char*>(name);
        // A value set in this run is newer than the file's (the file is read again after a refusal).
        if (cache_.contains(key)) continue;
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER: {
                const std::int64_t v = sqlite3_column_int64(stmt, 1);
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                    cache_.emplace(key, static_cast<int>(v));
                    continue;
                }
                break;
            }
            case SQLITE_FLOAT: cache_.emplace(key, static_cast<float>(sqlite3_column_double(stmt, 1))); continue;
            case SQLITE_TEXT:
                cache_.emplace(key, std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                                static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1))));
                continue;
            default: break;
        }
        // Only a hand-edited file holds these; the key reads as absent and the next set replaces it.
        log_.warning("Stored setting \"" + printable(key) +
                     "\" holds a value the game cannot read; it reads as absent");
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return failure({});
    return {};
}

void Prefs::close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Prefs::carryOn(const Attempt& refused, const Attempt& read) {
    const std::string what = read.fault == Fault::None ? "read its " + settingsCount(cache_.size())
                                                       : "could not read it either (" + read.error + ")";
    const std::string until = refused.fault == Fault::Busy ? "the other program lets go of it" : "it can be written";
    const std::string state =
        refused.fault == Fault::Busy ? " are locked by another program (" : " cannot be written (";
    log_.warning("Stored settings in " + file_.string() + state + refused.error + "); " + what +
                 "; changes last for this run only until " + until);
    refusing_ = true;
    nextRetry_ = Clock::now() + timings_.retryInterval;
}

void Prefs::setAside(const Attempt& notAStore) {
    close();
    cache_.clear();
    refusing_ = true;
    nextRetry_ = Clock::now() + timings_.retryInterval;
    if (heldByAnotherProcess(file_)) {
        log_.warning("Stored settings in " + file_.string() + " could not be read (" + notAStore.error +
                     ") but another program has the file open, so it stays as it is; settings last for this run only");
        return;
    }
    std::error_code ec;
    const fs::path aside = moveAside(file_, ec);
    if (aside.empty()) {
        log_.error("Stored settings in " + file_.string() + " could not be read (" + notAStore.error +
                   ") nor moved aside (" + ec.message() + "); settings last for this run only");
        return;
    }
    log_.error("Stored settings in " + file_.string() + " could not be read (" + notAStore.error + "); moved it to " +
               aside.string() + " and started with fresh settings");
    if (const Attempt fresh = open(Access::Write, timings_.busyTimeout); fresh.fault != Fault::None) {
        log_.error("Cannot create the stored settings file " + file_.string() + " (" + fresh.error +
                   "); settings last for this run only");
        return;
    }
    refusing_ = false;
}

template <class T>
const T* Prefs::find(std::string_view key) const {
    const auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : std::get_if<T>(&it->second);
}

int Prefs::getInt(std::string_view key, int fallback) const {
    const int* v = find<int>(key);
    return v != nullptr ? *v : fallback;
}

float Prefs::getFloat(std::string_view key, float fallback) const {
    const float* v = find<float>(key);
    return v != nullptr ? *v : fallback;
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
    const std::string* v = find<std::string>(key);
    return v != nullptr ? *v : std::string(fallback);
}

bool Prefs::hasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

void Prefs::setInt(std::string_view key, int value) { set(key, value); }
void Prefs::setFloat(std::string_view key, float value) { set(key, value); }
void Prefs::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void Prefs::pump() {
    if (!unsaved_.empty() && Clock::now() >= nextRetry_) writeUnsaved(milliseconds(0));
}

void Prefs::set(std::string_view key, PrefValue value) {
    std::string k(key);
    unsaved_.insert_or_assign(k, value);
    // Once the file has refused, a write waits for its turn to try again rather than for a lock.
    if (db_ != nullptr && !refusing_) {
        writeUnsaved(timings_.busyTimeout);
    } else if (Clock::now() >= nextRetry_) {
        writeUnsaved(milliseconds(0));
    }
    // The value holds for this run even when the file refused it, as a phone's store would.
    cache_.insert_or_assign(k, value);
    writes_.emit(k, value);
}

void Prefs::writeUnsaved(milliseconds wait) {
    Attempt attempt;
    if (db_ == nullptr) attempt = open(Access::Write, wait);
    if (attempt.fault == Fault::None) {
        sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));
        attempt = storeUnsaved();
        if (db_ != nullptr) sqlite3_busy_timeout(db_, static_cast<int>(timings_.busyTimeout.count()));
    }
    if (attempt.fault == Fault::None) {
        if (refusing_) {
            log_.info("Stored settings in " + file_.string() + " take writes again; wrote the " +
                      settingsCount(unsaved_.size()) + " kept meanwhile");
        }
        unsaved_.clear();
        refusing_ = false;
        return;
    }
    close();
    nextRetry_ = Clock::now() + timings_.retryInterval;
    if (!refusing_) {
        log_.warning("Could not store settings in " + file_.string() + " (" + attempt.error +
                     "); they hold for this run and are written when the file takes them");
        refusing_ = true;
    }
}

// One transaction for everything kept: all of it reaches the file, or none and it is tried again.
Prefs::Attempt Prefs::storeUnsaved() {
    check(upsert_ != nullptr, "an open store always has its prepared write");
    if (exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return failure({});
    for (const auto& [key, value] : unsaved_) {
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        switch (prefType(value)) {
            case PrefType::Int: sqlite3_bind_int(upsert_, 2, std::get<int>(value)); break;
            case PrefType::Float: sqlite3_bind_double(upsert_, 2, std::get<float>(value)); break;
            case PrefType::String: {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
                break;
            }
        }
        const int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        if (rc != SQLITE_DONE) return failure({});  // closing rolls the transaction back
    }
    // With synchronous=FULL the commit is on disk (the WAL fsynced) when it returns.
    if (exec(db_, "COMMIT") != SQLITE_OK) return failure({});
    return {};
}

}  // namespace eng
