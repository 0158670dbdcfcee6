// Whole runs of the game on a stored-settings file another program holds, or a device that will not let
// it be written: the run goes on with the player's progress, and nothing is lost or set aside.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/session/game_session.h"
#include "engine/core/runtime.h"
#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/device/prefs.h"
#include "support/case_names.h"
#include "support/faulty_vfs.h"
#include "support/headless_game.h"
#include "support/sqlite_connection.h"
#include "support/temp_dir.h"

namespace {

// The first fault is a real lock taken through a second connection; the other two are played by
// the FaultyVfs.
enum class StoreFault { HeldByAnotherCopy, ReadOnlyFolder, FullDisk };

struct StoreCase {
    const char* name;
    StoreFault fault;
};

class FaultyStoreRunTest : public ::testing::TestWithParam<StoreCase> {
protected:
    // Clears what the game left in its statics, so that the next case starts without it.
    void TearDown() override { eng::resetStatics(); }

    // The same path the game uses when started on `dir / "data"`, so the helper, the lock and the
    // final check all meet one file.
    std::filesystem::path store() const { return dir / "data" / eng::Device::kPrefsFileName; }

    // The progress an earlier run left.
    void writeEarlierRun() {
        // Nothing has made the data folder yet at this point. The Prefs is gone when the function
        // returns, before any fault is set.
        std::filesystem::create_directories(store().parent_path());
        eng::Log quiet;
        eng::Prefs prefs(store(), quiet);
        prefs.setInt("ConsentAd", 1);
        prefs.setInt("LevelOpen", 3);
    }

    // The Tank1 value comes in with the command line, so the run has something new to save while
    // the store can't be written.
    std::unique_ptr<eng::Runtime> start() {
        app::CommandLine line = test::quietHeadlessLine(dir / "data");
        line.prefs = {{"Tank1", "2"}};
        return app::makeGameRuntime(line);
    }

    test::TempDir dir;
};

TEST_P(FaultyStoreRunTest, TheRunKeepsTheProgressSaysSoOnceAndWritesItWhenTheFaultPasses) {
    writeEarlierRun();
    // Both stand outside the block below, so they outlive the runtime; the connection is opened
    // only for the lock case.
    std::optional<test::SqliteConnection> otherCopy;
    test::FaultyVfs vfs;
    switch (GetParam().fault) {
        case StoreFault::HeldByAnotherCopy:
            otherCopy.emplace(store());
            // The transaction is never committed: its lock holds until the connection is closed by
            // the reset further down.
            otherCopy->run("BEGIN EXCLUSIVE");
            break;
        case StoreFault::ReadOnlyFolder: vfs.set(test::VfsFault::ReadOnly); break;
        case StoreFault::FullDisk: vfs.set(test::VfsFault::DiskFull); break;
    }
    {
        const auto runtime = start();
        const eng::Prefs& prefs = runtime->device().prefs();
        // LevelOpen and ConsentAd come from the earlier run, Tank1 from this one's command line;
        // all three must be readable despite the fault.
        EXPECT_EQ(prefs.getInt("LevelOpen"), 3);
        EXPECT_EQ(prefs.getInt("ConsentAd"), 1);
        EXPECT_EQ(prefs.getInt("Tank1"), 2);
        int storeComplaints = 0;
        // No set-up line may be an error, and exactly one warning may speak of the settings: none
        // would hide the fault, a second would repeat it.
        for (const eng::LogLine& line : runtime->log().setUpLines()) {
            EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
            if (line.level == eng::LogLevel::Warning && line.text.find("settings") != std::string::npos)
                ++storeComplaints;
        }
        EXPECT_EQ(storeComplaints, 1);
        // The fault passes before the game ends.
        otherCopy.reset();
        // Lifted inside the block, because the runtime is destroyed at its closing brace and must
        // find the store writable by then.
        vfs.set(test::VfsFault::None);
    }
    // A new Prefs on the same path reads what reached the disk, not what the ended run held in
    // memory.
    eng::Log quiet;
    const eng::Prefs after(store(), quiet);
    EXPECT_EQ(after.getInt("LevelOpen"), 3);
    EXPECT_EQ(after.getInt("Tank1"), 2);
    // A store that is merely busy or unwritable must not be renamed as a damaged one.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultyStoreRunTest,
                         ::testing::Values(StoreCase{"HeldByAnotherCopy", StoreFault::HeldByAnotherCopy},
                                           StoreCase{"ReadOnlyFolder", StoreFault::ReadOnlyFolder},
                                           StoreCase{"FullDisk", StoreFault::FullDisk}),
                         test::caseNames());

}  // namespace
