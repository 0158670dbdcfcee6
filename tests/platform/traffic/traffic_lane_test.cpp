/*
 * Exercises the lane geometry and the reading of lanes from JSON text. The geometry tests build a
 * LanePath from a rectangle and compare its length, points, directions, projections and segment
 * lookups with values worked out by hand. The reading test passes good and bad lanes through
 * readTrafficLanes and checks both the lanes kept and the log lines written.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/device/log.h"
#include "platform/traffic/traffic_lane.h"

namespace plat {
namespace {

using eng::Vec3;

// A 40 x 20 rectangle driven anticlockwise seen from above: +X, +Z, -X, -Z.
const std::vector<Vec3> kBlock{{0, 0, 0}, {40, 0, 0}, {40, 0, 20}, {0, 0, 20}};

TEST(LanePathTest, MeasuresTheClosedLoopAndFindsPointsAndDirectionsAlongIt) {
    const LanePath path(kBlock);
    // Four corners give four sides, 40 + 20 + 40 + 20, because the side from the last corner back
    // to the first counts too.
    EXPECT_EQ(path.length(), 120);
    struct Case {
        float distance;
        Vec3 point, direction;
    };
    // Distances outside 0 to 120 wrap round the loop: 130 lands on 10, and -10 lands on 110.
    const Case cases[] = {
        {0, {0, 0, 0}, {1, 0, 0}},     {10, {10, 0, 0}, {1, 0, 0}},   {50, {40, 0, 10}, {0, 0, 1}},
        {70, {30, 0, 20}, {-1, 0, 0}}, {110, {0, 0, 10}, {0, 0, -1}}, {130, {10, 0, 0}, {1, 0, 0}},
        {-10, {0, 0, 10}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(eng::approximately(path.pointAt(c.distance), c.point)) << c.distance;
        EXPECT_TRUE(eng::approximately(path.directionAt(c.distance), c.direction)) << c.distance;
    }
    float off = 0;
    // The nearest lane point is (40, 0, 12) on the second side, at distance 40 + 12 = 52. The
    // offset from it is (1, 3, 0), so height counts in the distance off the lane.
    EXPECT_NEAR(path.project({41, 3, 12}, &off), 52, 1e-4f);
    EXPECT_NEAR(off, std::sqrt(1.0f + 9.0f), 1e-4f);
}

TEST(LanePathTest, SegmentsFoundFromAnyGuessGiveThePointsAlongTheLoop) {
    const LanePath path(kBlock);
    ASSERT_EQ(path.segments().size(), 4u);
    struct Case {
        float distance;
        std::size_t segment;
    };
    // Each segment's own start, just short of the next, over the loop's end and before its start.
    const Case cases[] = {{0, 0},   {39.99f, 0}, {40, 1},  {59.5f, 1}, {60, 2},
                          {100, 3}, {119.9f, 3}, {120, 0}, {165, 1},   {-0.5f, 3}};
    for (const Case& c : cases) {
        // Guesses 4 and 5 lie past the last segment index, 3, and must still lead to the right
        // segment.
        for (std::size_t guess = 0; guess < 6; ++guess)
            EXPECT_EQ(path.segmentAt(c.distance, guess), c.segment) << c.distance << " guessing " << guess;
        const LanePath::Segment& on = path.segments()[c.segment];
        // pointOn is given a wrapped distance here: 165 becomes 45, five units along segment 1.
        // The match with pointAt has to be exact.
        EXPECT_EQ(LanePath::pointOn(on, path.wrap(c.distance)), path.pointAt(c.distance)) << c.distance;
        EXPECT_EQ(on.direction, path.directionAt(c.distance)) << c.distance;
    }
}

TEST(LanePathTest, ARepeatedFirstPointOrDuplicatesDoNotMakeExtraSegmentsAndTooFewPointsMakeNoLane) {
    std::vector<Vec3> closed = kBlock;
    closed.insert(closed.begin() + 1, Vec3{0, 0, 0});
    closed.push_back(kBlock.front());
    EXPECT_EQ(LanePath(closed).length(), 120);
    EXPECT_TRUE(LanePath({{1, 0, 1}, {1, 0, 1}}).empty());
    EXPECT_TRUE(LanePath({}).empty());
    EXPECT_EQ(LanePath({}).pointAt(5), Vec3::zero());
}

TEST(ReadTrafficLanesTest, ReadsGoodLanesAndSkipsBadOnesWithALogLine) {
    eng::Log log;
    eng::LogCapture capture(log);
    const auto lanes = readTrafficLanes(R"({"lanes": [
        {"speed": 14, "points": [[0, 0, 0], [40, 0, 0], [40, 0, 20]]},
        {"points": [[0, 0, 0], [0, 0, 0]]},
        {"speed": -3, "points": [[0, 0, 0], [5, 0, 0]]},
        {"points": [[0, 0], [5, 0, 0]]},
        {"points": [[1, 2, 3], [4, 5, 6]]}
    ]})",
                                        log);
    ASSERT_EQ(lanes.size(), 2u);
    EXPECT_EQ(lanes[0].speedLimit, 14);
    EXPECT_EQ(lanes[0].points.size(), 3u);
    EXPECT_EQ(lanes[1].speedLimit, TrafficLane{}.speedLimit) << "the default speed";
    EXPECT_EQ(lanes[1].points[1], (Vec3{4, 5, 6}));
    // The log numbers lanes from zero by their place in the input, so the second lane kept is
    // number 4 there but index 1 in the result.
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{
                  "Traffic data: lane 1 needs at least two distinct points; skipped",
                  "Traffic data: lane 2 is malformed (points are [x, y, z] numbers, speed a positive number); skipped",
                  "Traffic data: lane 3 is malformed (points are [x, y, z] numbers, speed a positive number); skipped",
              }));
    capture.clear();
    for (const char* broken : {"not json", "[1, 2]", R"({"lanes": 3})"}) {
        EXPECT_TRUE(readTrafficLanes(broken, log).empty()) << broken;
    }
    EXPECT_EQ(capture.lines().size(), 3u);
}

}  // namespace
}  // namespace plat
