/*
 * Checks a key/value settings store that lives in a SQLite file, working from what lands on disk.
 * Tests write through one eng::Prefs, let its scope end, and read the values back through a second
 * one on the same path, so the answers come from the file. Other tests first put a foreign, broken
 * or hand-made file at file() and watch whether the store takes it as it is or moves it away. The
 * captured log is part of the contract: a good open logs nothing, and each kind of trouble has a
 * fixed number of lines.
 */
#include "engine/device/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <vector>

#include "engine/device/log.h"
#include "prefs_fixture.h"
#include "support/case_names.h"
#include "support/hostile_files.h"
#include "support/log_complaints.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public test::PrefsFixture {};

TEST_F(PrefsTest, ValuesSurviveAReopen) {
    {
        // The block closes this store before the next one opens, so nothing checked below can come
        // from its memory.
        eng::Prefs prefs(file(), log);
        prefs.setInt("LevelOpen", 2);
        prefs.setFloat("Volume", 0.1f);
        prefs.setString("GameId", "vorn/");
        prefs.setInt("Tank1", 3);
        prefs.setInt("Tank1", 4);  // the last write wins
    }
    eng::Prefs reopened(file(), log);
    EXPECT_TRUE(reopened.persistent());
    EXPECT_EQ(reopened.getInt("LevelOpen"), 2);
    // Exact equality is meant: 0.1f has no exact binary form, but widening a float to a double and
    // narrowing it again loses nothing, so the same bits must return.
    EXPECT_EQ(reopened.getFloat("Volume"), 0.1f);
    EXPECT_EQ(reopened.getString("GameId"), "vorn/");
    EXPECT_EQ(reopened.getInt("Tank1"), 4);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(PrefsTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    // The pipe tells the parent when both writes have returned. Without it the kill could land
    // before the child had written anything.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // After the fork the child has its own copy of memory, so nothing it logs or caches can
        // reach the parent. The settings file is the only evidence the parent can check.
        eng::Log childLog;
        eng::Prefs prefs(file(), childLog);
        prefs.setInt("Tank2", 6);
        prefs.setString("GameId", "g1/");
        const char done = 1;
        (void)!::write(ready[1], &done, 1);
        // The loop keeps the child from ever leaving this block: no destructor closes the store,
        // and the child never runs on into the parent's half of the test.
        for (;;) ::pause();  // killed here, with the store still open
    }
    ::close(ready[1]);
    char done = 0;
    // Blocks until the child's byte arrives. The parent has closed its own write end, so a child
    // that dies early gives end of file and a result of 0, not a hang.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Proves the child ended by a signal and not by a normal exit, which could have flushed or
    // closed the store.
    ASSERT_TRUE(WIFSIGNALED(status));

    eng::Prefs prefs(file(), log);
    EXPECT_EQ(prefs.getInt("Tank2"), 6);
    EXPECT_EQ(prefs.getString("GameId"), "g1/");
    EXPECT_TRUE(capture.lines().empty());
}

// A file at the store's place, made as a device may come to hold it.
struct FileCase {
    const char* name;
    // A plain function pointer: it takes the named functions below as well as lambdas, as long as
    // these capture nothing.
    void (*make)(const fs::path& file);
};

void writeGarbage(const fs::path& file) { test::writeFile(file, "this is not a settings file\n"); }

// Creates the database if there is none and runs every statement in sql, which may hold several
// split by semicolons. The ASSERT leaves only this helper when it fails; the calling test goes on.
void writeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The table has the right name, but none of its columns is called key or value.
void writeOtherSchema(const fs::path& file) {
    writeDatabase(file, "CREATE TABLE prefs (a, b, c); INSERT INTO prefs VALUES (1, 2, 3)");
}

// A rowid table's primary key lets NULL in.
void writeNullKey(const fs::path& file) {
    // The good Coins row matters: the test expects it to be gone too, so one NULL key condemns the
    // whole file and not just its own row.
    writeDatabase(file,
                  "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES (NULL, 1), ('Coins', 5)");
}

// Without a unique key a name can hold two rows, and a read would take whichever comes first.
void writeNoUniqueKey(const fs::path& file) {
    writeDatabase(file, "CREATE TABLE prefs (key TEXT, value); INSERT INTO prefs VALUES ('Coins', 5), ('Coins', 9)");
}

void writeWrongColumns(const fs::path& file) {
    writeDatabase(file,
                  "CREATE TABLE prefs (name TEXT PRIMARY KEY, value, extra); INSERT INTO prefs VALUES ('Coins', 5, 0)");
}

// A sound database without a prefs table. It counts as somebody else's file and is moved away; the
// store does not add its table to it.
void writeDifferentTable(const fs::path& file) {
    writeDatabase(file, "CREATE TABLE scores (key TEXT PRIMARY KEY, value); INSERT INTO scores VALUES ('Coins', 5)");
}

// A store of ours whose pages past the header were overwritten: it opens, and its reads fail.
void breakPages(const fs::path& file) {
    {
        eng::Log quiet;
        eng::Prefs prefs(file, quiet);
        // 400 values of 40 characters are 16000 bytes before keys and overhead, enough to pass the
        // 8192 bytes asserted below and leave plenty to overwrite.
        for (int i = 0; i < 400; ++i) prefs.setString("Coins" + std::to_string(i), std::string(40, 'x'));
    }
    std::string bytes = test::readFile(file);
    ASSERT_GT(bytes.size(), 8192u);
    // The first 4096 bytes stay whole, so the file still looks like a database. From there on each
    // byte becomes i * 7 cut to a char, giving 0, 7, 14 and so on.
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    test::writeFile(file, bytes);
}

// An ordinary blocking open of a FIFO for reading waits for a writer. No writer ever comes here,
// so a store that opened it that way would hang the test.
void makeFifo(const fs::path& file) { test::makeHostileFile(file, test::HostileFile::Fifo); }

void breakHeader(const fs::path& file) {
    {
        eng::Log quiet;
        eng::Prefs prefs(file, quiet);
        prefs.setInt("Coins", 5);
    }
    std::string bytes = test::readFile(file);
    // A SQLite file starts with a 16-byte signature. Swapping it for 16 other bytes keeps the size
    // and all later offsets, so only the signature is wrong.
    bytes.replace(0, 16, "XXXXXXXXXXXXXXXX");
    test::writeFile(file, bytes);
}

// The inner folder makes this one non-empty, so a plain remove would fail on it; moving it as a
// whole still works.
void makeFolder(const fs::path& file) { fs::create_directories(file / "inside"); }

class DamagedPrefsTest : public PrefsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(DamagedPrefsTest, IsSetAsideAndTheDefaultsComeBack) {
    GetParam().make(file());
    {
        eng::Prefs prefs(file(), log);
        EXPECT_TRUE(prefs.persistent());
        // Several of the makers store a Coins row, so this also shows that nothing is salvaged
        // from a file that is set aside.
        EXPECT_FALSE(prefs.hasKey("Coins"));
        EXPECT_EQ(prefs.getInt("LevelOpen"), 0);
        EXPECT_EQ(prefs.getString("GameId"), "");
        prefs.setInt("LevelOpen", 1);
    }
    const auto lines = errors();
    // One error and one moved file for each damaged store. The ASSERT protects the lines[0] below
    // from an empty list.
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(capture.texts());
    EXPECT_NE(lines[0].find("moved it to"), std::string::npos) << lines[0];
    EXPECT_EQ(asideFiles().size(), 1u);

    // The fresh store works and keeps what is written to it.
    eng::Prefs reopened(file(), log);
    EXPECT_EQ(reopened.getInt("LevelOpen"), 1);
    // Still the one error from the first open: the fresh store is accepted without another
    // complaint.
    EXPECT_EQ(errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedPrefsTest,
                         ::testing::Values(FileCase{"Garbage", writeGarbage}, FileCase{"OtherSchema", writeOtherSchema},
                                           FileCase{"NullKey", writeNullKey}, FileCase{"NoUniqueKey", writeNoUniqueKey},
                                           FileCase{"WrongColumns", writeWrongColumns},
                                           FileCase{"DifferentTable", writeDifferentTable},
                                           FileCase{"BrokenHeader", breakHeader}, FileCase{"BrokenPages", breakPages},
                                           FileCase{"Folder", makeFolder}, FileCase{"Fifo", makeFifo}),
                         test::caseNames());

// The settings table however it was declared, as long as each name has one row: read as it is.
class OurTablePrefsTest : public PrefsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(OurTablePrefsTest, OpensUnchangedWithEveryValue) {
    GetParam().make(file());
    {
        eng::Prefs prefs(file(), log);
        EXPECT_EQ(prefs.getInt("Coins"), 5);
        EXPECT_EQ(prefs.getString("GameId"), "g/");
        prefs.setInt("Coins", 6);
    }
    EXPECT_TRUE(capture.lines().empty()) << testing::PrintToString(capture.texts());
    EXPECT_TRUE(asideFiles().empty());
    // The temporary store lives until the end of the full expression, so the read happens while it
    // is open. Getting 6 shows that the write replaced the old row in this declaration of the
    // table too.
    EXPECT_EQ(eng::Prefs(file(), log).getInt("Coins"), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, OurTablePrefsTest,
    ::testing::Values(FileCase{"WithoutRowid",
                               [](const fs::path& f) {
                                   writeDatabase(
                                       f,
                                       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                                       "INSERT INTO prefs VALUES ('Coins', 5), ('GameId', 'g/')");
                               }},
                      FileCase{"RowidPrimaryKey",
                               [](const fs::path& f) {
                                   // The same declaration as in writeNullKey, without the NULL
                                   // row. What the rows hold decides whether the file is kept, not
                                   // that the column would let NULL in.
                                   writeDatabase(f,
                                                 "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                                                 "INSERT INTO prefs VALUES ('Coins', 5), ('GameId', 'g/')");
                               }},
                      FileCase{"UniqueKey",
                               [](const fs::path& f) {
                                   // No primary key at all: a UNIQUE column is enough, since it
                                   // also holds each name to one row. writeNoUniqueKey lacks just
                                   // that and is set aside.
                                   writeDatabase(f,
                                                 "CREATE TABLE prefs (key TEXT NOT NULL UNIQUE, value);"
                                                 "INSERT INTO prefs VALUES ('Coins', 5), ('GameId', 'g/')");
                               }}),
    test::caseNames());

TEST_F(PrefsTest, TheDamagedFileIsKeptAsItWasAndNeverOverwritten) {
    writeGarbage(file());
    { eng::Prefs prefs(file(), log); }
    // The first open moved the garbage away and left a fresh store here, so garbage is written
    // again to force a second move.
    writeGarbage(file());
    { eng::Prefs prefs(file(), log); }  // the same second: the second copy needs its own name
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 2u);
    for (const fs::path& p : aside) EXPECT_EQ(test::readFile(p), "this is not a settings file\n");
}

// Each stored type read back through every getter: only the matching one sees the value.
struct TypeCase {
    PrefValue stored;
    int intRead;
    float floatRead;
    std::string stringRead;
};

TEST_F(PrefsTest, ReadsReturnTheValueOnlyForTheTypeItWasWrittenWith) {
    const std::vector<TypeCase> cases = {
        {PrefValue{7}, 7, -1.5f, "fallback"},
        {PrefValue{2.5f}, -9, 2.5f, "fallback"},
        {PrefValue{std::string("12")}, -9, -1.5f, "12"},
        {PrefValue{std::string()}, -9, -1.5f, ""},
        {PrefValue{std::numeric_limits<int>::min()}, std::numeric_limits<int>::min(), -1.5f, "fallback"},
    };
    // The first pass writes each key, closes that store and reads through a new one. The second
    // pass writes nothing, so it also shows that the later keys left the earlier ones alone.
    for (bool reopen : {false, true}) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const TypeCase& c = cases[i];
            const std::string key = std::string("k").append(std::to_string(i));
            if (!reopen) {
                eng::Prefs prefs(file(), log);
                std::visit(
                    [&](const auto& v) {
                        using T = std::decay_t<decltype(v)>;
                        // if constexpr drops the branches that don't fit T. With a plain if all
                        // three calls would have to compile for each type, and setInt with a
                        // string would not.
                        if constexpr (std::is_same_v<T, int>)
                            prefs.setInt(key, v);
                        else if constexpr (std::is_same_v<T, float>)
                            prefs.setFloat(key, v);
                        else
                            prefs.setString(key, v);
                    },
                    c.stored);
            }
            eng::Prefs prefs(file(), log);
            SCOPED_TRACE(key + (reopen ? " after reopen" : ""));
            EXPECT_TRUE(prefs.hasKey(key));
            EXPECT_EQ(prefs.getInt(key, -9), c.intRead);
            EXPECT_EQ(prefs.getFloat(key, -1.5f), c.floatRead);
            EXPECT_EQ(prefs.getString(key, "fallback"), c.stringRead);
        }
    }
}

TEST_F(PrefsTest, AbsentKeysReadAsTheGamesDefaults) {
    eng::Prefs prefs(file(), log);
    EXPECT_FALSE(prefs.hasKey("ConsentAd"));
    EXPECT_EQ(prefs.getInt("ConsentAd"), 0);
    EXPECT_EQ(prefs.getFloat("ConsentAd"), 0.0f);
    EXPECT_EQ(prefs.getString("GameId"), "");
    EXPECT_EQ(prefs.getInt("ConsentAd", 4), 4);
}

TEST_F(PrefsTest, WritingAnotherTypeReplacesTheKey) {
    {
        eng::Prefs prefs(file(), log);
        prefs.setInt("Cash", 3);
        prefs.setString("Cash", "three");
    }
    eng::Prefs prefs(file(), log);
    // The int must be gone, not hidden beside the string: a key holds one value, whatever its
    // type, so the caller's -1 comes back.
    EXPECT_EQ(prefs.getInt("Cash", -1), -1);
    EXPECT_EQ(prefs.getString("Cash"), "three");
}

TEST_F(PrefsTest, EveryWriteIsReportedWithKeyTypeAndValue) {
    eng::Prefs prefs(file(), log);
    std::vector<std::pair<std::string, PrefValue>> seen;
    // Declared after seen, so it is destroyed first and its callback never outlives the vector it
    // fills.
    const eng::Connection writes =
        prefs.writes().connect([&](const std::string& key, const PrefValue& v) { seen.emplace_back(key, v); });
    prefs.setInt("Coins", 10);
    prefs.setInt("Coins", 10);  // a write of the same value is still a write
    prefs.setFloat("Speed", 1.25f);
    prefs.setString("GameId", "g/");
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].first, "Coins");
    EXPECT_EQ(eng::prefTypeName(eng::prefType(seen[0].second)), "int");
    EXPECT_EQ(std::get<int>(seen[1].second), 10);
    EXPECT_EQ(eng::prefTypeName(eng::prefType(seen[2].second)), "float");
    EXPECT_EQ(std::get<float>(seen[2].second), 1.25f);
    EXPECT_EQ(eng::prefTypeName(eng::prefType(seen[3].second)), "string");
    EXPECT_EQ(std::get<std::string>(seen[3].second), "g/");
}

TEST_F(PrefsTest, ValuesListsEveryStoredKeyInKeyOrderWithItsLastValue) {
    {
        eng::Prefs prefs(file(), log);
        prefs.setString("Tank1", "x");
        prefs.setInt("LevelOpen", 2);
        prefs.setFloat("Volume", 0.5f);
        prefs.setInt("Tank1", 4);
    }
    eng::Prefs prefs(file(), log);
    // Written as Tank1, LevelOpen, Volume, expected in key order. Tank1 was first "x" and then 4,
    // and shows up once, as the int.
    const std::vector<std::pair<std::string, PrefValue>> expected = {{"LevelOpen", 2}, {"Tank1", 4}, {"Volume", 0.5f}};
    using Entries = std::vector<std::pair<std::string, PrefValue>>;
    // The two iterators come from two calls, so values() has to give access to one and the same
    // container; returning a copy each time would break this line.
    EXPECT_EQ(Entries(prefs.values().begin(), prefs.values().end()), expected) << "what was read back from the file";
    prefs.setString("Coins", "many");
    // A new key takes its sorted place at once, without a reopen: Coins goes before LevelOpen and
    // makes the fourth entry.
    EXPECT_EQ(prefs.values().begin()->first, "Coins");
    EXPECT_EQ(prefs.values().size(), 4u);
}

TEST_F(PrefsTest, AStoreThatCannotBeCreatedKeepsValuesForTheRun) {
    // A regular file where a folder is needed makes creation fail for every user, even one whom
    // permission bits would not stop.
    test::writeFile(dir / "blocker", "a file where the folder should be");
    eng::Prefs prefs(dir / "blocker" / "prefs.sqlite", log);
    EXPECT_FALSE(prefs.persistent());
    const auto complaints = test::complaints(capture);
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_NE(complaints[0].find("this run only"), std::string::npos);
    int reported = 0;
    const eng::Connection writes = prefs.writes().connect([&](const std::string&, const PrefValue&) { ++reported; });
    // Without a file behind it the store still has to answer reads and report writes, so callers
    // need no second path for this case.
    prefs.setInt("LevelOpen", 3);
    EXPECT_EQ(prefs.getInt("LevelOpen"), 3);
    EXPECT_EQ(reported, 1);
}

TEST_F(PrefsTest, AHandEditedValueOfAnUnknownKindReadsAsAbsent) {
    sqlite3* db = nullptr;
    sqlite3_open(file().c_str(), &db);
    // 9999999999 is above the int limit of 2147483647, and the store has no type for a blob. Both
    // rows are valid SQL, so only the store can turn them down.
    sqlite3_exec(db,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                 "INSERT INTO prefs VALUES ('Blob', x'00ff'), ('Huge', 9999999999), ('Coins', 12)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    eng::Prefs prefs(file(), log);
    EXPECT_FALSE(prefs.hasKey("Blob"));
    EXPECT_FALSE(prefs.hasKey("Huge"));
    EXPECT_EQ(prefs.getInt("Coins"), 12);
    // One bad value costs only itself: Coins still reads as 12, and the two log lines are not
    // errors, unlike when a whole file is set aside.
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace eng
