#include <gtest/gtest.h>

#include "app/desktop/frame_pacer.h"

namespace app {
namespace {

TEST(FrameCounterTest, ShowsTheAverageOfEachHalfSecondOnceItIsOver) {
    FrameCounter counter;
    // Frames of 1/64 s, exact in binary: the 32nd closes the first half second.
    for (int i = 0; i < 31; ++i) counter.add(1.0 / 64, 0.004);
    EXPECT_EQ(counter.fps(), 0) << "nothing to show before the first half second is over";
    counter.add(1.0 / 64, 0.036);
    EXPECT_DOUBLE_EQ(counter.fps(), 64);
    EXPECT_DOUBLE_EQ(counter.workMilliseconds(), (31 * 4.0 + 36) / 32);
    for (int i = 0; i < 8; ++i) counter.add(1.0 / 16, 0.02);  // a slow stretch
    EXPECT_DOUBLE_EQ(counter.fps(), 16);
    EXPECT_DOUBLE_EQ(counter.workMilliseconds(), 20);
}

}  // namespace
}  // namespace app
