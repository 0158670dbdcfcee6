#include "app/replay/recorded_script.h"

#include <gtest/gtest.h>

namespace app {
namespace {
TEST(RecordedScriptTest, Placeholder) { EXPECT_EQ(RecordedScript().text(), ""); }
}  // namespace
}  // namespace app
