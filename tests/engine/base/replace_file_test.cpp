#include "engine/base/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/case_names.h"
#include "support/hostile_files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

mode_t modeOf(const fs::path& file) {
    struct stat status {};
    ::stat(file.c_str(), &status);
    return status.st_mode & 07777;
}

bool onlyEntry(const fs::path& folder, const std::string& name) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != name) return false;
    return true;
}

TEST(ReplaceFile, ANewFileIsMadeWithItsModeAndAnOldOneKeepsItsOwn) {
    test::TempDir dir;
    const fs::path file = dir / "settings.ini";
    ASSERT_EQ(eng::replaceFile(file, "new\n", 0640), std::nullopt);
    EXPECT_EQ(test::readFile(file), "new\n");
    EXPECT_EQ(modeOf(file), 0640u);
    ::chmod(file.c_str(), 0600);
    ASSERT_EQ(eng::replaceFile(file, "newer\n", 0644), std::nullopt);
    EXPECT_EQ(test::readFile(file), "newer\n");
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_TRUE(onlyEntry(dir.path(), "settings.ini")) << "a temporary file was left";
}

TEST(ReplaceFile, TheWholeTextTakesTheOldFilesPlaceAndAFailedWriteLeavesNothingBeside) {
    test::TempDir dir;
    const fs::path file = dir / "session.script";
    test::writeFile(file, "an older and much longer recording\n");
    const std::string text(100'000, 'x');
    ASSERT_EQ(eng::replaceFile(file, text, 0644), std::nullopt);
    EXPECT_EQ(test::readFile(file), text);

    const std::optional<std::string> noFolder = eng::replaceFile(dir / "missing" / "session.script", "text", 0644);
    ASSERT_TRUE(noFolder);
    EXPECT_FALSE(noFolder->empty());
    EXPECT_TRUE(onlyEntry(dir.path(), "session.script")) << "a temporary file was left";
}

TEST(ReplaceFile, ALinkStaysALinkAndItsTargetIsReplaced) {
    test::TempDir dir;
    test::writeFile(dir / "real.ini", "old\n");
    fs::create_symlink("real.ini", dir / "link.ini");
    ASSERT_EQ(eng::replaceFile(dir / "link.ini", "new\n", 0644), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
    EXPECT_EQ(test::readFile(dir / "real.ini"), "new\n");
}

struct RefusedCase {
    std::string name;
    test::HostileFile kind;
    std::string why;
};

class ReplaceFileRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ReplaceFileRefuses, WhatIsNoRegularFileAndLeavesItAsItWas) {
    test::TempDir dir;
    const fs::path file = dir / "settings.ini";
    test::makeHostileFile(file, GetParam().kind);
    const fs::file_type before = fs::symlink_status(file).type();
    EXPECT_EQ(eng::replaceFile(file, "new\n", 0644), GetParam().why);
    EXPECT_EQ(fs::symlink_status(file).type(), before);
    EXPECT_TRUE(onlyEntry(dir.path(), "settings.ini")) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReplaceFileRefuses,
                         ::testing::Values(RefusedCase{"folder", test::HostileFile::Folder, "it is a folder"},
                                           RefusedCase{"pipe", test::HostileFile::Fifo, "it is not a regular file"}),
                         test::caseNames());

}  // namespace
