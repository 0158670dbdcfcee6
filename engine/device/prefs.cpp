#include "engine/device/prefs.h"

#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/base/check.h"
#include "engine/device/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Values are stored with SQLite's own storage classes, so the file reads naturally in any SQLite tool:
// INTEGER for ints, REAL for floats, TEXT for strings. The value column has no declared type, which
// keeps each value in the class it was written with.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";

// Milliseconds a write waits for another process holding the file (a second copy of the game on the
// same data folder). Long enough to ride out the other's commit, short enough not to freeze the game.
constexpr int kBusyTimeoutMs = 1000;

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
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

// Runs one statement that returns nothing or a single text; `expect` (if given) must be that text.
bool exec(sqlite3* db, const char* sql, std::string& error, const char* expect = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::string first;
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (first.empty() && text != nullptr) first = reinterpret_cast<const char*>(text);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    if (expect != nullptr && first != expect) {
        error = std::string(sql) + " gave \"" + first + "\"";
        return false;
    }
    return true;
}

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

Prefs::Prefs(fs::path file, Log& log) : file_(std::move(file)), log_(log) {
    std::string error;
    if (open(error)) return;
    std::error_code ec;
    if (!fs::exists(file_, ec)) {
        log_.error("Cannot create the stored settings file " + file_.string() + " (" + error +
                   "); settings will last for this run only");
        return;
    }
    const fs::path aside = moveAside(file_, ec);
    if (aside.empty()) {
        log_.error("Stored settings in " + file_.string() + " could not be read (" + error + ") nor moved aside (" +
                   ec.message() + "); settings will last for this run only");
        return;
    }
    log_.error("Stored settings in " + file_.string() + " could not be read (" + error + "); moved it to " +
               aside.string() + " and started with fresh settings");
    if (!open(error)) {
        log_.error("Cannot create the stored settings file " + file_.string() + " (" + error +
                   "); settings will last for this run only");
    }
}

Prefs::~Prefs() { close(); }

bool Prefs::open(std::string& error) {
    close();
    cache_.clear();
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const bool ok = rc == SQLITE_OK && sqlite3_busy_timeout(db_, kBusyTimeoutMs) == SQLITE_OK &&
                    exec(db_, "PRAGMA journal_mode=WAL", error, "wal") && exec(db_, "PRAGMA synchronous=FULL", error) &&
                    exec(db_, "PRAGMA quick_check", error, "ok") && exec(db_, kSchema, error) && load(error) &&
                    sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) == SQLITE_OK;
    if (!ok) {
        if (error.empty()) error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        close();
        cache_.clear();
    }
    return ok;
}

bool Prefs::load(std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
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
        log_.warning("Stored setting \"" + key + "\" holds a value the game cannot read; it reads as absent");
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

void Prefs::close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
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

void Prefs::set(std::string_view key, PrefValue value) {
    std::string k(key);
    store(k, value);
    // The value holds for this run even when the file refused it, as a phone's store would.
    cache_.insert_or_assign(k, value);
    writes_.emit(k, value);
}

void Prefs::store(const std::string& key, const PrefValue& value) {
    if (db_ == nullptr) return;
    check(upsert_ != nullptr, "an open store always has its prepared write");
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
    // Autocommit: the step is a whole transaction, on disk (WAL fsynced) when it returns.
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
        log_.error("Could not store the setting \"" + key + "\" in " + file_.string() + " (" + sqlite3_errmsg(db_) +
                   "); the value holds until the game ends");
    }
    sqlite3_reset(upsert_);
}

}  // namespace eng
