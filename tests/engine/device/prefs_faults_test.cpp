// Passing faults of the device under the stored settings: another program holding the file, a folder or
// file that refuses writes, a full disk. None of them may cost a stored value or set the file aside.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "engine/device/prefs.h"
#include "prefs_fixture.h"
#include "support/case_names.h"
#include "support/faulty_vfs.h"
#include "support/sqlite_connection.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Short waits keep the lock cases quick; no interval, so every write and pump tries the file again.
constexpr Prefs::Timings kQuick{.busyTimeout = milliseconds(100), .retryInterval = milliseconds(0)};

enum class Journal { Wal, Rollback };

using OtherConnection = test::SqliteConnection;

class PrefsFaultTest : public test::PrefsFixture {
protected:
    // A store as an earlier run left it: two values, and (for a rollback journal) as a tool rewrote it.
    void writeEarlierRun(Journal journal = Journal::Wal) {
        {
            Prefs prefs(file(), log);
            prefs.setInt("LevelOpen", 4);
            prefs.setString("GameId", "g7/");
        }
        if (journal == Journal::Rollback) OtherConnection(file()).run("PRAGMA journal_mode=DELETE");
        capture.clear();
    }
    void expectEarlierRun(const Prefs& prefs) {
        EXPECT_EQ(prefs.getInt("LevelOpen"), 4) << testing::PrintToString(capture.texts());
        EXPECT_EQ(prefs.getString("GameId"), "g7/");
    }
    // What a later, healthy run finds in the file.
    void expectInFile(std::string_view key, int value) {
        Log quiet;
        EXPECT_EQ(Prefs(file(), quiet).getInt(key, -1), value) << key;
    }
    void expectNothingSetAside() {
        EXPECT_TRUE(asideFiles().empty());
        EXPECT_TRUE(fs::is_regular_file(file()));
        EXPECT_TRUE(errors().empty()) << testing::PrintToString(capture.texts());
    }
};

// Where the other program's write lock falls: before the store opens, or between its writes.
struct LockCase {
    const char* name;
    Journal journal;
    bool lockedAtOpen;
    bool valuesReadWhileLocked;  // a rollback journal's lock keeps readers out too
};

class LockedPrefsTest : public PrefsFaultTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockedPrefsTest, WaitsKeepsWritesAndWritesThemOnceTheLockGoes) {
    const LockCase& c = GetParam();
    writeEarlierRun(c.journal);
    {
        OtherConnection other(file());
        std::optional<Prefs> prefs;
        if (!c.lockedAtOpen) prefs.emplace(file(), log, kQuick);
        other.run("BEGIN EXCLUSIVE");
        if (c.lockedAtOpen) prefs.emplace(file(), log, kQuick);
        if (c.valuesReadWhileLocked) expectEarlierRun(*prefs);

        prefs->setInt("Coins", 30);
        prefs->setInt("Coins", 31);
        prefs->setInt("Tank1", 2);
        EXPECT_EQ(prefs->getInt("Coins"), 31);
        EXPECT_FALSE(prefs->persistent());
        ASSERT_EQ(warnings().size(), 1u) << testing::PrintToString(capture.texts());
        EXPECT_NE(warnings()[0].find("lock"), std::string::npos) << warnings()[0];
        expectNothingSetAside();

        other.run("ROLLBACK");
        prefs->pump();
        EXPECT_TRUE(prefs->persistent());
        expectEarlierRun(*prefs);  // read once the lock went, when it could not be before
        EXPECT_EQ(warnings().size(), 1u) << testing::PrintToString(capture.texts());
    }
    expectInFile("Coins", 31);
    expectInFile("Tank1", 2);
    expectInFile("LevelOpen", 4);
    expectNothingSetAside();
}

INSTANTIATE_TEST_SUITE_P(Cases, LockedPrefsTest,
                         ::testing::Values(LockCase{"WalLockedWhileItOpens", Journal::Wal, true, true},
                                           LockCase{"WalLockedBetweenWrites", Journal::Wal, false, true},
                                           LockCase{"RollbackLockedWhileItOpens", Journal::Rollback, true, false},
                                           LockCase{"RollbackLockedBetweenWrites", Journal::Rollback, false, true}),
                         test::caseNames());

TEST_F(PrefsFaultTest, AStoreAnotherProgramKeepsOpenIsNeverRenamedEvenWhenItIsNotOurs) {
    OtherConnection(file()).run(
        "PRAGMA journal_mode=WAL; CREATE TABLE scores (who, points); INSERT INTO scores VALUES (1, 2)");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file().c_str(), &db);
        sqlite3_exec(db, "SELECT * FROM scores", nullptr, nullptr, nullptr);  // maps the shared index
        const char done = 1;
        (void)!::write(ready[1], &done, 1);
        for (;;) ::pause();  // holds the store until killed
    }
    ::close(ready[1]);
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    {
        Prefs prefs(file(), log, kQuick);
        prefs.setInt("Coins", 1);
        EXPECT_EQ(prefs.getInt("Coins"), 1);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_TRUE(fs::exists(file().string() + "-wal"));
    EXPECT_TRUE(fs::exists(file().string() + "-shm"));
    ASSERT_EQ(warnings().size(), 1u) << testing::PrintToString(capture.texts());
    EXPECT_NE(warnings()[0].find("another program has the file open"), std::string::npos) << warnings()[0];
}

// A store the device will not let us write, made at SQLite's file layer so root sees it too.
struct UnwritableCase {
    const char* name;
    test::VfsFault fault;
    bool storeExists;
};

class UnwritablePrefsTest : public PrefsFaultTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritablePrefsTest, KeepsItsValuesSetsNothingAsideAndWritesOnceTheFaultPasses) {
    const UnwritableCase& c = GetParam();
    if (c.storeExists) writeEarlierRun();
    test::FaultyVfs vfs;
    vfs.set(c.fault);
    for (int run = 0; run < 2; ++run) {  // a second run on the same fault changes nothing either
        {
            Prefs prefs(file(), log, kQuick);
            if (c.storeExists) expectEarlierRun(prefs);
            prefs.setInt("Coins", 30);
            prefs.setInt("Coins", 31);
            EXPECT_EQ(prefs.getInt("Coins"), 31);
            EXPECT_FALSE(prefs.persistent());
            prefs.pump();
            EXPECT_EQ(warnings().size(), 1u) << testing::PrintToString(capture.texts());
        }
        // A run that ends with the fault still there says what it could not keep.
        ASSERT_EQ(errors().size(), 1u) << testing::PrintToString(capture.texts());
        EXPECT_NE(errors()[0].find("Lost 1 setting set in this run"), std::string::npos) << errors()[0];
        EXPECT_TRUE(asideFiles().empty());
        capture.clear();
    }
    // The fault passes while the game runs: the next try writes what was kept.
    {
        Prefs prefs(file(), log, kQuick);
        prefs.setInt("Tank1", 2);
        vfs.set(test::VfsFault::None);
        prefs.pump();
        EXPECT_TRUE(prefs.persistent());
        EXPECT_EQ(warnings().size(), 1u) << testing::PrintToString(capture.texts());
        EXPECT_EQ(linesAt(LogLevel::Info).size(), 1u) << testing::PrintToString(capture.texts());
    }
    expectInFile("Tank1", 2);
    if (c.storeExists) expectInFile("LevelOpen", 4);
    expectNothingSetAside();
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritablePrefsTest,
                         ::testing::Values(UnwritableCase{"ReadOnlyStore", test::VfsFault::ReadOnly, true},
                                           UnwritableCase{"ReadOnlyFolderWithoutStore", test::VfsFault::ReadOnly,
                                                          false},
                                           UnwritableCase{"FullDiskStore", test::VfsFault::DiskFull, true},
                                           UnwritableCase{"FullDiskWithoutStore", test::VfsFault::DiskFull, false}),
                         test::caseNames());

TEST_F(PrefsFaultTest, AKeptWriteReachesTheFileWhenTheGameEnds) {
    writeEarlierRun();
    test::FaultyVfs vfs;
    {
        Prefs prefs(file(), log, {.busyTimeout = milliseconds(100), .retryInterval = std::chrono::hours(1)});
        vfs.set(test::VfsFault::DiskFull);
        prefs.setInt("Coins", 30);
        vfs.set(test::VfsFault::None);
        prefs.setInt("Tank1", 2);  // not yet time to try again
        EXPECT_FALSE(prefs.persistent());
    }
    expectInFile("Coins", 30);
    expectInFile("Tank1", 2);
    expectNothingSetAside();
}

// The same read-only folder made with permissions, which only hold for a user that is not root.
TEST_F(PrefsFaultTest, AReadOnlyFolderByPermissionKeepsTheStoreAsItIs) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes any file";
    writeEarlierRun();
    fs::permissions(file(), fs::perms::owner_read);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        Prefs prefs(file(), log, kQuick);
        expectEarlierRun(prefs);
        prefs.setInt("Coins", 30);
        EXPECT_EQ(prefs.getInt("Coins"), 30);
        EXPECT_EQ(warnings().size(), 1u) << testing::PrintToString(capture.texts());
    }
    fs::permissions(dir.path(), fs::perms::owner_all);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(errors().size(), 1u) << testing::PrintToString(capture.texts());
    EXPECT_NE(errors()[0].find("Lost 1 setting"), std::string::npos) << errors()[0];
    EXPECT_TRUE(asideFiles().empty());
    expectInFile("LevelOpen", 4);
}

}  // namespace
}  // namespace eng
