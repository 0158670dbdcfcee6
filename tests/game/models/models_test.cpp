/*
 * Builds the game's models in a test scene and checks what comes out against a table. For a table
 * entry, the parameterised test runs the builder on a new root, boxes in whatever carries a
 * renderer, and compares that box and the part names with the entry. Separate tests follow a
 * helicopter rotor over a few frames of the game clock and check how the traffic colours repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/media/media_fixture.h"
#include "engine/media/mesh.h"
#include "engine/media/renderers.h"
#include "engine/media/spinner.h"
#include "game/models/models.h"
#include "support/case_names.h"

namespace {

using game::ModelKind;

using eng::Color;
using eng::MeshFilter;
using eng::MeshRenderer;
using eng::Object;
using eng::Quat;
using eng::Spinner;
using eng::Vec3;

struct Build {
    ModelKind kind;
    const char* name;
    std::vector<std::string> parts;  // named parts that must be there
    char longAxis;                   // 'x', 'y' or 'z'
    float size;                      // the documented extent along it, world units
};

// The corners of every part's unit shape, placed in the world.
struct Bounds {
    // Starts inverted, the low corner at the largest float and the high one at its negative, so
    // the first point added replaces both. lo must stay declared before hi, since hi is
    // initialised from it.
    Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 hi{-lo.x, -lo.y, -lo.z};
    void add(const Object& part) {
        // Takes the eight corners of a unit cube through the part's world transform, so a rotated
        // or scaled part widens the box as it stands in the scene. A mesh that does not fill its
        // cube, such as a sphere, still counts with the cube's corners.
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    const Vec3 p = part.transform().transformPoint({x, y, z});
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
                }
    }
};

class ModelBuild : public test::MediaFixture, public ::testing::WithParamInterface<Build> {};

TEST_P(ModelBuild, StandsOnItsOriginFacingForwardWithItsNamedPartsAtItsSize) {
    const Build& b = GetParam();
    Object* root = scene().createObject("form");
    EXPECT_EQ(&game::buildModel(scene(), *root, b.kind, Color::red()), root);
    Bounds bounds;
    int drawn = 0;
    scene().forEachObject([&](Object& o) {
        if (!o.getComponent<MeshRenderer>()) return;
        // A failed ASSERT leaves just this lambda, so the walk goes on to the next object and the
        // test to its later checks.
        ASSERT_NE(o.getComponent<MeshFilter>(), nullptr) << o.name();
        ASSERT_NE(o.getComponent<MeshFilter>()->mesh, nullptr) << o.name();
        bounds.add(o);
        ++drawn;
    });
    EXPECT_GT(drawn, 5) << "a recognisable model is more than a box";
    EXPECT_NEAR(bounds.lo.y, 0, 0.1f) << "stands on the origin";
    const float extent = b.longAxis == 'x'   ? bounds.hi.x - bounds.lo.x
                         : b.longAxis == 'y' ? bounds.hi.y - bounds.lo.y
                                             : bounds.hi.z - bounds.lo.z;
    // The tolerance grows with the model: 7.85 for the robot allows about 0.39 either way, 1.0 for
    // the crate 0.05.
    EXPECT_NEAR(extent, b.size, b.size * 0.05f);
    for (const std::string& part : b.parts) EXPECT_NE(scene().find(part), nullptr) << part;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ModelBuild,
    ::testing::Values(Build{ModelKind::Robot,
                            "Robot",
                            {"head", "torso", "arm_left", "arm_right", "leg_left", "leg_right", "hip_left", "hip_right",
                             "shoulder_joint_left", "shoulder_joint_right"},
                            'y',
                            7.85f},
                      Build{ModelKind::Car,
                            "Car",
                            {"wheel_front_left", "wheel_front_right", "wheel_back_left", "wheel_back_right"},
                            'z',
                            4.36f},
                      Build{ModelKind::Truck, "Truck", {"cab", "cargo", "wheel_middle_left"}, 'z', 7.0f},
                      Build{ModelKind::Bike, "Bike", {"wheel_front", "wheel_back", "seat"}, 'z', 2.19f},
                      Build{ModelKind::Helicopter, "Helicopter", {"rotor", "tail_rotor", "tail_boom"}, 'z', 12.4f},
                      Build{ModelKind::Plane, "Plane", {"wing", "propeller", "tail_fin"}, 'x', 13.02f},
                      Build{ModelKind::Wreck, "Wreck", {"body"}, 'z', 4.2f},
                      Build{ModelKind::SupplyCrate, "SupplyCrate", {"box", "emblem_front", "emblem_left"}, 'y', 1.0f}),
    test::caseNames());

struct SpinnerTest : test::MediaFixture {};

TEST_F(SpinnerTest, RotorsTurnOnTheGameClockAndStopWithIt) {
    Object* root = scene().createObject("helicopter");
    game::buildModel(scene(), *root, ModelKind::Helicopter, Color::white());
    Object* rotor = scene().find("rotor");
    ASSERT_NE(rotor->getComponent<Spinner>(), nullptr);
    runtime.step();  // the spinners start
    const Quat before = rotor->transform().localRotation();
    runtime.step(2);
    // 900 degrees a second at 60 frames a second is 15 degrees a frame, so two frames turn the
    // rotor 30 degrees.
    EXPECT_NEAR(eng::angleBetween(before, rotor->transform().localRotation()), 2 * 900 / 60.0f, 0.1f);
    runtime.clock().setTimeScale(0);
    const Quat paused = rotor->transform().localRotation();
    // Frames still run here, but at time scale 0 they carry no game time, so the rotation must
    // stay put.
    runtime.step(3);
    EXPECT_TRUE(eng::approximately(paused, rotor->transform().localRotation()));
}

TEST(TrafficColorTest, ThePaletteWrapsEitherWay) {
    EXPECT_EQ(game::trafficColor(0), game::trafficColor(8));
    // In C++ the remainder of -1 by 8 is -1, so a negative index has to be brought into range
    // before it can land on colour 7.
    EXPECT_EQ(game::trafficColor(-1), game::trafficColor(7));
    EXPECT_NE(game::trafficColor(0), game::trafficColor(1));
}

}  // namespace
