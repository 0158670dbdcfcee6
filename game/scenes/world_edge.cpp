#include "game/scenes/world_edge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "game/level/mission_fail.h"
#include "game/scenes/city_layout.h"
#include "game/scenes/scene_shapes.h"
#include "game/scenes/tree.h"

namespace game {

namespace {

using eng::Object;
using eng::Vec3;

constexpr float kWallThickness = 1.2f;
// The water lies this far below the ground's top, so the rim reads as a bank.
constexpr float kWaterDepth = 0.6f;
// Far enough that the camera's far plane ends on water wherever the player is.
constexpr float kWaterReach = 1500;
// Thicker than the farthest any form moves in a frame, so none can step through one unseen.
constexpr float kFailThickness = 100;
// The volume under the world starts this far below the ground's top.
constexpr float kBelowTop = 20;
// Groves keep clear of the streets and the wall.
constexpr float kGroveClearance = 15;
constexpr float kGroveRadius = 9;

void failVolume(eng::Scene& scene, Object* parent, const char* where, Vec3 centre, Vec3 size) {
    Object* volume = scene.createObject(std::string("MissionFail (") + where + ")", parent);
    volume->transform().setPosition(centre);
    volume->addComponent<eng::BoxCollider>(size)->setIsTrigger(true);
    volume->addComponent<MissionFail>();
}

void buildFailVolumes(eng::Scene& scene, const CityLayout& city, Object* parent) {
    const CityLayout::Edge& edge = city.edge;
    const float inner = city.ground.size / 2 + edge.failMargin;
    const float outer = inner + kFailThickness;
    const float bottom = -kBelowTop - kFailThickness;
    const float wallHeight = edge.ceiling - bottom;
    const float wallMiddle = (edge.ceiling + bottom) / 2;
    const float across = 2 * outer;  // the side walls overlap at the corners
    const float mid = inner + kFailThickness / 2;
    failVolume(scene, parent, "north", {0, wallMiddle, mid}, {across, wallHeight, kFailThickness});
    failVolume(scene, parent, "south", {0, wallMiddle, -mid}, {across, wallHeight, kFailThickness});
    failVolume(scene, parent, "east", {mid, wallMiddle, 0}, {kFailThickness, wallHeight, across});
    failVolume(scene, parent, "west", {-mid, wallMiddle, 0}, {kFailThickness, wallHeight, across});
    failVolume(scene, parent, "above", {0, edge.ceiling + kFailThickness / 2, 0}, {across, kFailThickness, across});
    failVolume(scene, parent, "below", {0, -kBelowTop - kFailThickness / 2, 0}, {across, kFailThickness, across});
}

// Four straight runs meeting at the corners, with a darker coping along the top.
void buildWall(eng::Scene& scene, const CityLayout& city, Object* parent) {
    const CityLayout::Edge& edge = city.edge;
    const float mid = city.ground.size / 2 - edge.wallInset - kWallThickness / 2;
    const float length = 2 * mid + kWallThickness;
    const eng::Color coping{edge.wallColor.r * 0.75f, edge.wallColor.g * 0.75f, edge.wallColor.b * 0.75f, 1};
    struct Run {
        const char* name;
        Vec3 at;
        bool alongX;
    };
    for (const Run& run : {Run{"wall (north)", {0, 0, mid}, true}, Run{"wall (south)", {0, 0, -mid}, true},
                           Run{"wall (east)", {mid, 0, 0}, false}, Run{"wall (west)", {-mid, 0, 0}, false}}) {
        const Vec3 size =
            run.alongX ? Vec3{length, edge.wallHeight, kWallThickness} : Vec3{kWallThickness, edge.wallHeight, length};
        Object* wall = scene.createObject(run.name, parent);
        wall->transform().setPosition(run.at);
        wall->addComponent<eng::BoxCollider>(size)->setCenter({0, edge.wallHeight / 2, 0});
        shape(scene, wall, "stones", {0, edge.wallHeight / 2, 0}, size, edge.wallColor);
        const Vec3 top =
            run.alongX ? Vec3{length, 0.25f, kWallThickness + 0.3f} : Vec3{kWallThickness + 0.3f, 0.25f, length};
        shape(scene, wall, "coping", {0, edge.wallHeight + 0.125f, 0}, top, coping);
    }
}

// Clumps of trees of mixed sizes in the open land, none on the streets or against the wall.
void buildGroves(eng::Scene& scene, const CityLayout& city, Object* parent, eng::Random& random) {
    const float near = std::max(city.streetsHalfWidth(0), city.streetsHalfWidth(1)) + kGroveClearance + kGroveRadius;
    const float far = city.ground.size / 2 - city.edge.wallInset - kWallThickness - kGroveClearance - kGroveRadius;
    if (far <= near) return;
    for (int grove = 0; grove < city.edge.groves; ++grove) {
        // A spot on the ring of open land: a side, then how far along it and how far out.
        const int side = random.range(0, 4);
        const float along = random.range(-far, far);
        const float out = random.range(near, far);
        const Vec3 centre = side == 0   ? Vec3{along, 0, out}
                            : side == 1 ? Vec3{along, 0, -out}
                            : side == 2 ? Vec3{out, 0, along}
                                        : Vec3{-out, 0, along};
        Object* clump = scene.createObject("grove", parent);
        clump->transform().setPosition(centre);
        const int trees = random.range(4, 9);
        for (int t = 0; t < trees; ++t) {
            const float angle = random.range(0.0f, 2 * eng::kPi);
            const float distance = kGroveRadius * std::sqrt(random.value());
            buildTree(scene, clump, {distance * std::cos(angle), 0, distance * std::sin(angle)},
                      random.range(1.0f, 2.2f));
        }
    }
}

}  // namespace

void buildWorldEdge(eng::Scene& scene, const CityLayout& layout, eng::Random& random) {
    Object* edge = scene.createObject("world edge");
    buildWall(scene, layout, edge);
    buildGroves(scene, layout, edge, random);
    const float water = layout.ground.size + 2 * kWaterReach;
    shape(scene, edge, "water", {0, -kWaterDepth - 0.1f, 0}, {water, 0.2f, water}, layout.edge.waterColor);
    buildFailVolumes(scene, layout, edge);
}

}  // namespace game
