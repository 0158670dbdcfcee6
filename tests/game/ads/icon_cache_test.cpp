/*
 * Table-driven check of which package names IconCache::isPlainPackageName accepts. Each row pairs
 * a name with the expected verdict, and one test body compares the two.
 */
#include "game/ads/icon_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"

namespace {

struct NameCase {
    const char* name;
    // A std::string and not a C string, so the row built with length 5 keeps the NUL and the
    // character after it.
    std::string package;
    bool plain;
};

class CacheFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CacheFileNames, ArePlainPackageNamesOnly) {
    EXPECT_EQ(game::IconCache::isPlainPackageName(GetParam().package), GetParam().plain);
}

// Two rows fix the length limit from both sides: 128 characters pass, 129 do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CacheFileNames,
    ::testing::Values(NameCase{"package", "org.vorn17.sky_racer-2", true},
                      NameCase{"longest", std::string(128, 'a'), true},
                      NameCase{"too_long", std::string(129, 'a'), false}, NameCase{"empty", "", false},
                      NameCase{"separator", "org/vorn17", false}, NameCase{"backslash", "org\\vorn17", false},
                      NameCase{"parent", "..", false}, NameCase{"parent_inside", "org..vorn17", false},
                      NameCase{"hidden", ".vorn17", false}, NameCase{"control", "org\nvorn17", false},
                      NameCase{"space", "org vorn17", false}, NameCase{"nul", std::string("org\0x", 5), false}),
    test::caseNames());

}  // namespace
