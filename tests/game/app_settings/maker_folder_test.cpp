/*
 * Checks with a table of game ids that MakerFolder accepts only those that cannot lead a path out
 * of the packaged folder.
 */
#include "game/app_settings/maker_folder.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"

namespace {

struct GameIdCase {
    const char* name;
    std::string gameId;
    bool staysInside;
};

class MakerGameIds : public ::testing::TestWithParam<GameIdCase> {};

TEST_P(MakerGameIds, AreTakenOnlyWhenEveryPathStaysInThePackagedFolder) {
    EXPECT_EQ(game::MakerFolder::staysInside(GetParam().gameId), GetParam().staysInside);
}

// Only a whole ".." between slashes counts as a parent step, so "..vorn17../" is accepted.
// "vorn17/.." is refused although it merely leads back to the start. Control characters are
// refused too. The nul case passes its length of 8, because otherwise the string would end at the
// nul after 6 characters.
INSTANTIATE_TEST_SUITE_P(Values, MakerGameIds,
                         ::testing::Values(GameIdCase{"sub folder", "vorn17/", true}, GameIdCase{"none", "", true},
                                           GameIdCase{"name prefix", "vorn17", true},
                                           GameIdCase{"nested", "maker/vorn17/", true},
                                           GameIdCase{"dots inside a name", "..vorn17../", true},
                                           GameIdCase{"parent", "../", false}, GameIdCase{"bare parent", "..", false},
                                           GameIdCase{"parent after a folder", "vorn17/../../", false},
                                           GameIdCase{"ends in parent", "vorn17/..", false},
                                           GameIdCase{"absolute", "/etc/", false},
                                           GameIdCase{"new line", "vorn17/\nfake line", false},
                                           GameIdCase{"nul", std::string("vorn17\0/", 8), false}),
                         test::caseNames());

}  // namespace
