/*
 * Feeds JSON text to the city layout reader and checks both the layout that comes back and the
 * lines written to the log. In these cases faulty input still gives a usable layout: the faulty
 * value falls back to its default, is widened or is left out, and one log line says so. Absent
 * sections are filled from the defaults without a line. The first test reads the shipped city
 * file, while the others carry their JSON with them, so a change to that file touches only the
 * first.
 */
#include "game/scenes/city_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/device/log.h"
#include "gameplay_scene_fixture.h"
#include "support/case_names.h"

namespace {

using test::sourceAssets;

class CityLayoutReading : public ::testing::Test {
protected:
    // Must come before the capture, which is built on it: members are constructed in the order of
    // declaration and destroyed in reverse.
    eng::Log log;
    eng::LogCapture captured{log};
};

// Pins the shipped file's values together with the positions worked out from them. Streets repeat
// every 76, so six blocks span 456 and the seven centre lines run from -228 to 228.
TEST_F(CityLayoutReading, TheShippedCityIsASixBySixGridWithTrafficOnThreeRingRoadsAndAPlaza) {
    const game::CityLayout city = game::readCityLayout(test::readFile(sourceAssets() / game::kGamePlayCityFile), log);
    // The message is evaluated only when the check fails, that is, when there is at least one
    // line, so front() is never called on an empty list.
    EXPECT_TRUE(captured.lines().empty()) << captured.texts().front();
    EXPECT_EQ(city.streets.blocks, (std::array<int, 2>{6, 6}));
    EXPECT_EQ(city.traffic.cars, 48);
    ASSERT_EQ(city.traffic.lanes.size(), 6u);
    // The rings run on street centre lines, a lane either side.
    EXPECT_FLOAT_EQ(city.streetCentre(0, 0), -228);
    EXPECT_FLOAT_EQ(city.streetCentre(0, 3), 0);
    EXPECT_FLOAT_EQ(city.streetCentre(1, 6), 228);
    // The outermost centre line at 228 plus half a street of 8.
    EXPECT_FLOAT_EQ(city.streetsHalfWidth(0), 236);
    // Lanes lie 4 to either side of a centre line: -228 - 4 = -232 for the first lane, and -76 + 4
    // = -72 for the last one, on the innermost ring.
    EXPECT_FLOAT_EQ(city.traffic.lanes[0].points[0].x, -232);
    EXPECT_FLOAT_EQ(city.traffic.lanes[5].points[0].x, -72);
    EXPECT_TRUE(city.isPlaza(3, 2));
    EXPECT_EQ(city.plaza.crates, 3);
    EXPECT_FLOAT_EQ(city.ground.size, 900);
    EXPECT_EQ(city.edge.groves, 40);
    EXPECT_EQ(city.playerStart, (eng::Vec3{-5, 0, -30})) << "in the left lane: the road vehicle comes 10 to the right";
}

// The ground has one size for both axes, so the longer side of the grid, here the six blocks along
// x, decides it. The 200 asked for is raised to 502 instead of being refused.
TEST_F(CityLayoutReading, AGroundTooSmallForTheStreetsAndTheWallIsWidenedAndSaysSo) {
    const game::CityLayout city = game::readCityLayout(
        R"({"ground": {"size": 200}, "streets": {"blocks_x": 6, "blocks_z": 2}, "edge": {"wall_inset": 5}})", log);
    // Six blocks of 76 and a last street: 236 from the middle, a car's room of 10, the wall's inset.
    EXPECT_FLOAT_EQ(city.ground.size, 2 * (236 + 10 + 5));
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_NE(captured.texts()[0].find("ground.size"), std::string::npos) << captured.texts()[0];
}

// Giving one field of a section leaves its neighbours at their defaults: blocks_x becomes 2 while
// blocks_z stays 4. Leaving things out is not an error, so nothing is logged.
TEST_F(CityLayoutReading, MissingSectionsKeepTheirDefaultsQuietly) {
    const game::CityLayout city = game::readCityLayout(R"({"streets": {"blocks_x": 2}})", log);
    EXPECT_TRUE(captured.lines().empty());
    EXPECT_EQ(city.streets.blocks, (std::array<int, 2>{2, 4}));
    EXPECT_FLOAT_EQ(city.buildings.height[1], game::CityLayout().buildings.height[1]);
    EXPECT_TRUE(city.traffic.lanes.empty());
}

// 2000 is the largest count accepted; the table of bad fields below has 2001, which is refused.
TEST_F(CityLayoutReading, ACityTakesUpToTwoThousandCars) {
    const game::CityLayout city = game::readCityLayout(R"({"traffic": {"cars": 2000}})", log);
    EXPECT_TRUE(captured.lines().empty());
    EXPECT_EQ(city.traffic.cars, 2000);
}

// The four texts are an empty one, one that does not parse, valid JSON whose top level is an
// array, and an object cut off in the middle. All must end in the same single error.
TEST_F(CityLayoutReading, TextThatIsNotAJsonObjectGivesTheDefaultCityAndSaysSo) {
    for (const char* text : {"", "not json", "[1, 2]", "{\"ground\": "}) {
        // The capture is shared by the whole loop, so it is emptied to let the count of one line
        // hold for each text.
        captured.clear();
        const game::CityLayout city = game::readCityLayout(text, log);
        EXPECT_EQ(city.streets.blocks, game::CityLayout().streets.blocks) << text;
        ASSERT_EQ(captured.lines().size(), 1u) << text;
        EXPECT_EQ(captured.lines()[0].level, eng::LogLevel::Error);
        EXPECT_NE(captured.texts()[0].find("not a JSON object"), std::string::npos);
    }
}

struct BadField {
    const char* json;
    // Text that the one log line must contain, usually the path of the field.
    const char* named;

    friend void PrintTo(const BadField& c, std::ostream* out) { *out << c.named; }
};

class BadCityField : public CityLayoutReading, public ::testing::WithParamInterface<BadField> {};

// Each case spoils one value, yet the checks run over many fields, so a bad value must neither be
// taken over nor disturb the other sections. Exactly one line is allowed, so the same fault may
// not be reported twice.
TEST_P(BadCityField, IsNamedInOneLineAndTheDefaultIsKept) {
    const game::CityLayout city = game::readCityLayout(GetParam().json, log);
    const game::CityLayout defaults;
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_NE(captured.texts()[0].find(GetParam().named), std::string::npos) << captured.texts()[0];
    EXPECT_EQ(city.streets.blocks, defaults.streets.blocks);
    EXPECT_FLOAT_EQ(city.streets.blockSize, defaults.streets.blockSize);
    EXPECT_EQ(city.buildings.height, defaults.buildings.height);
    EXPECT_EQ(city.buildings.colors.size(), defaults.buildings.colors.size());
    EXPECT_EQ(city.traffic.cars, defaults.traffic.cars);
    EXPECT_EQ(city.playerStart, defaults.playerStart);
    EXPECT_EQ(city.plaza.block, defaults.plaza.block);
    EXPECT_EQ(city.plaza.crateRadius, defaults.plaza.crateRadius);
    EXPECT_FLOAT_EQ(city.edge.ceiling, defaults.edge.ceiling);
    EXPECT_FLOAT_EQ(city.edge.waterColor.b, defaults.edge.waterColor.b);
}

// Test names have to be unique within a suite. They are made from the JSON because some fields,
// such as traffic.cars and plaza.block, occur in more than one row.
INSTANTIATE_TEST_SUITE_P(Fields, BadCityField,
                         ::testing::Values(BadField{R"({"streets": {"blocks_x": 0}})", "streets.blocks_x"},
                                           BadField{R"({"streets": {"blocks_z": 2.5}})", "streets.blocks_z"},
                                           BadField{R"({"streets": {"block_size": "big"}})", "streets.block_size"},
                                           BadField{R"({"streets": []})", "\"streets\" is not an object"},
                                           BadField{R"({"buildings": {"height": [50, 10]}})", "buildings.height"},
                                           BadField{R"({"buildings": {"colors": [[1, 2, 3]]}})", "buildings.colors"},
                                           BadField{R"({"buildings": {"colors": []}})", "buildings.colors"},
                                           BadField{R"({"traffic": {"cars": -3}})", "traffic.cars"},
                                           BadField{R"({"traffic": {"cars": 2001}})", "traffic.cars"},
                                           BadField{R"({"player": {"start": [1, 2]}})", "player.start"},
                                           BadField{R"({"furniture": {"corner_trees": "yes"}})",
                                                    "furniture.corner_trees"},
                                           BadField{R"({"plaza": {"block": [4, 0]}})", "plaza.block"},
                                           BadField{R"({"plaza": {"block": [1]}})", "plaza.block"},
                                           BadField{R"({"plaza": {"crate_radius": -1}})", "plaza.crate_radius"},
                                           BadField{R"({"edge": {"ceiling": 10}})", "edge.ceiling"},
                                           BadField{R"({"edge": {"water_color": "blue"}})", "edge.water_color"}),
                         test::caseNames(&BadField::json));

// A lane of a single point has no stretch to drive, so it is dropped with one log line. The
// three-point lane after it is kept, which shows that one bad entry does not discard the list.
TEST_F(CityLayoutReading, ABadLaneIsLeftOutAndTheOthersDriven) {
    const game::CityLayout city = game::readCityLayout(
        R"({"traffic": {"lanes": [{"points": [[0, 0, 0]]}, {"points": [[0, 0, 0], [10, 0, 0], [10, 0, 10]]}]}})", log);
    EXPECT_EQ(city.traffic.lanes.size(), 1u);
    EXPECT_EQ(captured.lines().size(), 1u);
}

}  // namespace
