// What the renderer draws see-through: boxes across the line from the camera to the player.
#include "app/desktop/sight_line.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/quat.h"
#include "support/case_names.h"

namespace app {
namespace {

using eng::Vec3;

// The camera 27.5 behind and 10 above a robot standing at the origin, looking at its chest.
const SightLine kBehindTheRobot({0, 11.5f, -27.5f}, {0, 1.5f, 0});

struct BoxCase {
    const char* name;
    WorldBox box;
    bool blocks;

    friend void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }
};

class SightLineBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(SightLineBoxes, OnlyWhatStandsBetweenTheCameraAndThePlayerBlocksIt) {
    EXPECT_EQ(kBehindTheRobot.isBlockedBy(GetParam().box), GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(Boxes, SightLineBoxes,
                         ::testing::Values(BoxCase{"building_between", {{-10, 0, -20}, {10, 40, -10}}, true},
                                           BoxCase{"camera_inside_a_building", {{-10, 0, -40}, {10, 40, -25}}, true},
                                           BoxCase{
                                               "lamp_post_on_the_line", {{-0.2f, 0, -5.2f}, {0.2f, 6, -4.8f}}, true},
                                           BoxCase{"building_beside_the_street", {{12, 0, -20}, {30, 40, -10}}, false},
                                           BoxCase{"building_behind_the_camera", {{-10, 0, -60}, {10, 40, -45}}, false},
                                           BoxCase{"building_beyond_the_player", {{-10, 0, 5}, {10, 40, 20}}, false},
                                           BoxCase{"low_wall_under_the_line", {{-10, 0, -12}, {10, 2, -11}}, false},
                                           BoxCase{"ground_under_the_player", {{-200, -1, -200}, {200, 0, 200}}, false},
                                           BoxCase{"a_box_holding_the_player", {{-1, 0, -1}, {1, 8, 1}}, false}),
                         test::caseNames());

TEST(SightLine, AStraightDownLineStillFindsTheRoofBetween) {
    const SightLine fromAbove({0, 50, 0}, {0, 1.5f, 0});
    EXPECT_FALSE(fromAbove.isBlockedBy({{-5, 0, -5}, {5, 30, 5}})) << "the player stands inside it";
    EXPECT_TRUE(fromAbove.isBlockedBy({{-5, 20, -5}, {5, 30, 5}})) << "an overhang between";
    EXPECT_FALSE(fromAbove.isBlockedBy({{6, 0, -5}, {10, 30, 5}}));
}

TEST(SightLine, AMeshsWorldBoxHoldsItsTurnedAndScaledCorners) {
    // A 2 x 2 x 2 box scaled to 4 x 2 x 2 and turned a quarter about the vertical: 2 along X, 4 along Z.
    const Mat4 world = Mat4::trs({10, 1, 0}, eng::fromEuler({0, 90, 0}), {4, 2, 2});
    const WorldBox box = worldBoxOf(world, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(eng::approximately(box.min, {9, 0, -2}, 1e-4f));
    EXPECT_TRUE(eng::approximately(box.max, {11, 2, 2}, 1e-4f));
}

}  // namespace
}  // namespace app
