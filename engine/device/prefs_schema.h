#pragma once

#include <string>

struct sqlite3;

namespace eng {

/// The settings table as the game wrote it: "prefs" with a text key that is the table's primary key
/// and an untyped value.
inline constexpr const char* kPrefsSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

enum class PrefsSchema {
    Ours,     // the prefs table with its key and value columns, a unique key on the name, no NULL key
    Empty,    // a database with no tables yet: ours to create
    Foreign,  // anything else: some other program's database, or one edited past use
    Unread,   // the schema could not be read (locked, or an I/O fault): says nothing about the file
};

/// Looks at the database's tables; for `Foreign` and `Unread`, `why` says what was found.
PrefsSchema checkPrefsSchema(sqlite3* db, std::string& why);

}  // namespace eng
