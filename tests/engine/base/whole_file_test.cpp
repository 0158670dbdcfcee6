#include "engine/base/whole_file.h"

#include <gtest/gtest.h>

#include "support/case_names.h"
#include "support/hostile_files.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

class WholeFileHostileTest : public testing::TestWithParam<test::HostileFile> {};

TEST_P(WholeFileHostileTest, SaysWhyAndReturnsNothingWithoutThrowingOrWaiting) {
    const test::TempDir dir;
    const auto file = dir / "settings.ini";
    test::makeHostileFile(file, GetParam());
    std::string error;
    EXPECT_FALSE(readWholeFile(file, error).has_value());
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, WholeFileHostileTest, testing::ValuesIn(test::allHostileFiles()),
                         test::caseNames(test::hostileFileName));

TEST(WholeFileTest, ReadsEveryByteOfAFileLargerThanOneRead) {
    const test::TempDir dir;
    std::string bytes(200'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    test::writeFile(dir / "clip.wav", bytes);
    std::string error;
    EXPECT_EQ(readWholeFile(dir / "clip.wav", error), bytes);
    test::writeFile(dir / "empty", "");
    EXPECT_EQ(readWholeFile(dir / "empty", error), "");
}

TEST(WholeFileTest, NamesTheFolderAndRefusesAFileOverTheLimitBeforeReadingIt) {
    const test::TempDir dir;
    std::string error;
    EXPECT_FALSE(readWholeFile(dir.path(), error));
    EXPECT_EQ(error, "it is a folder");

    test::makeSparseFile(dir / "huge.json", 1ull << 40);  // a read of this would take hours
    EXPECT_FALSE(readWholeFile(dir / "huge.json", error, {.maxBytes = 1024}));
    EXPECT_EQ(error, "larger than 1024 bytes");
    test::writeFile(dir / "exact", std::string(1024, 'x'));
    EXPECT_TRUE(readWholeFile(dir / "exact", error, {.maxBytes = 1024}));
}

TEST(WholeFileTest, ReadsAPipeOnlyWhenAskedAndHoldsItToTheLimit) {
    const test::TempDir dir;
    std::string error;
    EXPECT_FALSE(readWholeFile("/dev/zero", error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_FALSE(readWholeFile("/dev/zero", error, {.maxBytes = 100'000, .regularFilesOnly = false}));
    EXPECT_EQ(error, "larger than 100000 bytes");
    EXPECT_EQ(readWholeFile("/dev/null", error, {.regularFilesOnly = false}), "");
}

}  // namespace
}  // namespace eng
