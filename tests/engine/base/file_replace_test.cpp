#include "engine/base/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/base/whole_file.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileReplaceTest, PutsTheWholeTextInPlaceOfTheOldFileAndLeavesNothingBeside) {
    const test::TempDir dir;
    test::writeFile(dir / "session.script", "an older and much longer recording\n");
    const std::string text(100'000, 'x');
    EXPECT_EQ(replaceWholeFile(dir / "session.script", text), std::nullopt);
    std::string error;
    EXPECT_EQ(readWholeFile(dir / "session.script", error), text);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"session.script"});
    struct stat status {};
    ASSERT_EQ(::stat((dir / "session.script").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST(FileReplaceTest, AFailedWriteSaysWhyAndLeavesNoPartOfTheFile) {
    const test::TempDir dir;
    std::filesystem::create_directories(dir / "taken" / "inside");  // a folder where the file should go
    const std::optional<std::string> intoAFolder = replaceWholeFile(dir / "taken", "text");
    ASSERT_TRUE(intoAFolder);
    EXPECT_FALSE(intoAFolder->empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inside"));

    const std::optional<std::string> noFolder = replaceWholeFile(dir / "missing" / "session.script", "text");
    ASSERT_TRUE(noFolder);
    EXPECT_FALSE(noFolder->empty());
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"taken"});
}

}  // namespace
}  // namespace eng
