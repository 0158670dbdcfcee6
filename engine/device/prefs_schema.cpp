#include "engine/device/prefs_schema.h"

#include <sqlite3.h>

#include <functional>
#include <set>
#include <vector>

namespace eng {

namespace {

// Runs `sql`, handing each row to `row`; false (with SQLite's message in `why`) when it fails.
bool eachRow(sqlite3* db, const std::string& sql, std::string& why, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        row(stmt);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_OK) return true;
    why = sqlite3_errmsg(db);
    return false;
}

std::string text(sqlite3_stmt* stmt, int column) {
    const unsigned char* t = sqlite3_column_text(stmt, column);
    return t != nullptr ? reinterpret_cast<const char*>(t) : "";
}

// `name` as an SQL identifier: a foreign file's index may be called anything.
std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (const char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// True when some full (not partial) unique index of prefs covers exactly the key column: only then
// does a write replace the key's row instead of adding a second one that a read may see first.
bool keyIsUnique(sqlite3* db, std::string& why, bool& readable) {
    std::vector<std::string> uniqueIndexes;
    // index_list: seq, name, unique, origin, partial
    readable = eachRow(db, "PRAGMA index_list(prefs)", why, [&](sqlite3_stmt* s) {
        if (sqlite3_column_int(s, 2) == 1 && sqlite3_column_int(s, 4) == 0) uniqueIndexes.push_back(text(s, 1));
    });
    for (const std::string& index : uniqueIndexes) {
        std::vector<std::string> columns;
        // index_info of a WITHOUT ROWID table's key lists the key columns only: seqno, cid, name
        readable = readable && eachRow(db, "PRAGMA index_info(" + quoted(index) + ")", why,
                                       [&](sqlite3_stmt* s) { columns.push_back(text(s, 2)); });
        if (columns == std::vector<std::string>{"key"}) return true;
    }
    return false;
}

}  // namespace

PrefsSchema checkPrefsSchema(sqlite3* db, std::string& why) {
    std::set<std::string> tables;
    if (!eachRow(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", why,
                 [&](sqlite3_stmt* s) { tables.insert(text(s, 0)); }))
        return PrefsSchema::Unread;
    if (tables.empty()) return PrefsSchema::Empty;
    if (!tables.contains("prefs")) {
        why = "no prefs table, only " + *tables.begin();
        return PrefsSchema::Foreign;
    }

    std::set<std::string> columns;
    if (!eachRow(db, "PRAGMA table_info(prefs)", why, [&](sqlite3_stmt* s) { columns.insert(text(s, 1)); }))
        return PrefsSchema::Unread;
    if (columns != std::set<std::string>{"key", "value"}) {
        why = "the prefs table's columns are not key and value";
        return PrefsSchema::Foreign;
    }

    bool readable = true;
    const bool unique = keyIsUnique(db, why, readable);
    if (!readable) return PrefsSchema::Unread;
    if (!unique) {
        why = "the prefs table has no unique key on its names";
        return PrefsSchema::Foreign;
    }

    int nullKeys = 0;
    if (!eachRow(db, "SELECT count(*) FROM prefs WHERE key IS NULL", why,
                 [&](sqlite3_stmt* s) { nullKeys = sqlite3_column_int(s, 0); }))
        return PrefsSchema::Unread;
    if (nullKeys > 0) {
        why = "the prefs table holds a setting without a name";
        return PrefsSchema::Foreign;
    }
    return PrefsSchema::Ours;
}

}  // namespace eng
