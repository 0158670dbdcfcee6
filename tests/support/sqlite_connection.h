#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace test {

/// A connection of its own to a database file, as a second program would hold it.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~SqliteConnection() { sqlite3_close(db_); }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void run(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace test
