#include "engine/base/check.h"

#include <string>

#include <gtest/gtest.h>

namespace eng {
namespace {

// The line a failed check names must be its caller's, whichever compiler filled it in.
TEST(CheckDeathTest, FailureNamesTheCallersFileAndLine) {
    const std::string where = "check_test\\.cpp:" + std::to_string(__LINE__ + 1);
    EXPECT_DEATH(check(false, "the ledger is closed"), "vorn17: the ledger is closed \\(.*" + where + "\\)");
    const std::string failWhere = "check_test\\.cpp:" + std::to_string(__LINE__ + 1);
    EXPECT_DEATH(fail("no such service"), "vorn17: no such service \\(.*" + failWhere + "\\)");
}

}  // namespace
}  // namespace eng
