/*
 * Checks where eng::Paths places the packaged (read) and persistent (write) folders, both when
 * they are given and when defaults are worked out. The tests use real temporary folders and, for
 * the persistent default, changed environment variables. The persistent folder is made on first
 * request, so the order of calls in a test matters.
 */
#include "engine/device/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/device/log.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

/// Sets (or clears) an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    // The old value is copied into a string, because the pointer from getenv may not survive the
    // setenv that follows. Only the pointer to the name is kept, so the name must outlive this
    // object. A null value clears the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // The optional tells a variable that was unset from one that was set but empty, so each is put
    // back as it was.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Paths, GivenFoldersAreUsedAndThePersistentOneIsCreatedOnFirstUse) {
    test::TempDir dir;
    eng::Log log;
    eng::LogCapture capture(log);
    eng::Paths paths({dir / "assets", dir / "data/deeper"}, log);
    EXPECT_EQ(paths.packaged(), dir / "assets");
    EXPECT_FALSE(fs::exists(dir / "data")) << "nothing is created before it is needed";
    EXPECT_EQ(paths.persistent(), dir / "data/deeper");
    EXPECT_TRUE(fs::is_directory(dir / "data/deeper"));
    EXPECT_TRUE(paths.persistentWritable());
    EXPECT_FALSE(fs::exists(dir / "assets")) << "the packaged folder is never created";
    EXPECT_TRUE(capture.lines().empty());
}

TEST(Paths, APersistentFolderThatCannotBeMadeIsOneClearError) {
    test::TempDir dir;
    // A regular file as the parent makes creating the folder fail even for root, which permissions
    // alone would not do.
    test::writeFile(dir / "blocker", "a file in the way");
    eng::Log log;
    eng::LogCapture capture(log);
    eng::Paths paths({{}, dir / "blocker/data"}, log);
    EXPECT_FALSE(paths.persistentWritable());
    EXPECT_EQ(paths.persistent(), dir / "blocker/data");
    // Both persistentWritable() and persistent() were called, yet the failure is logged once.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, eng::LogLevel::Error);
    EXPECT_TRUE(
        capture.lines()[0].text.starts_with("Cannot write to the data folder " + (dir / "blocker/data").string()))
        << capture.lines()[0].text;
    EXPECT_NE(capture.lines()[0].text.find("--data-dir"), std::string::npos);
}

TEST(Paths, ThePersistentDefaultFollowsXdgThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(eng::Paths::defaultPersistent(), fs::path("/xdg/data/vorn17"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "");  // empty counts as unset
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(eng::Paths::defaultPersistent(), fs::path("/home/player/.local/share/vorn17"));
    }
}

TEST(Paths, ThePackagedDefaultIsAFolderThatHoldsTheAssets) {
    const fs::path packaged = eng::Paths::defaultPackaged();
    EXPECT_TRUE(fs::exists(packaged / "vorn17.ini")) << packaged;
}

TEST(Paths, AnInstalledBinaryFindsThePackagedFolderBesideItWhereverItWasInstalled) {
    test::TempDir prefix;
    fs::create_directories(prefix / "bin");
    const fs::path binary = prefix / "bin" / "vorn17";
    // An empty binary path leaves nothing to look beside, so this gives the built-in answer to
    // compare with.
    const fs::path builtIn = eng::Paths::defaultPackaged(fs::path());
    EXPECT_EQ(eng::Paths::defaultPackaged(binary), builtIn) << "nothing beside it: the built-in places";
    // The folder is found relative to the binary: from prefix/bin/vorn17 up to prefix, then
    // share/vorn17.
    fs::create_directories(prefix / "share" / "vorn17");
    EXPECT_EQ(eng::Paths::defaultPackaged(binary), prefix / "share" / "vorn17");
    EXPECT_NE(builtIn, prefix / "share" / "vorn17");
}

}  // namespace
}  // namespace eng
