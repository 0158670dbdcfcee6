#include "game/scenes/city_builder.h"

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "engine/math/random.h"
#include "engine/media/renderers.h"
#include "engine/media/shaders.h"
#include "engine/physics/collider.h"
#include "game/models/models.h"
#include "game/player/traffic_car_damage_receiver.h"
#include "game/scenes/city_layout.h"
#include "game/scenes/crate_drop.h"
#include "game/scenes/packaged_sound.h"
#include "game/scenes/scene_shapes.h"
#include "game/scenes/sounds.h"
#include "game/scenes/tree.h"
#include "platform/traffic/traffic_system.h"

namespace game {

namespace {

using eng::Color;
using eng::Object;
using eng::Vec3;

// Drawn surfaces sit a hair apart so they never fight for the same pixels.
constexpr float kTarmacTop = 0.01f;
constexpr float kSidewalkTop = 0.15f;
constexpr float kPavingLift = 0.01f;

const Color kLampColor{0.3f, 0.3f, 0.32f, 1};
const Color kLightColor{1, 0.95f, 0.7f, 1};

Color pick(const std::vector<Color>& colors, eng::Random& random) {
    return colors[static_cast<std::size_t>(random.range(0, static_cast<int>(colors.size())))];
}

// Dashed white centre lines on every street between two crossings, so the grid reads as roads.
void buildLaneMarkings(eng::Scene& scene, const CityLayout& city, Object* ground) {
    constexpr float kDash = 3, kGap = 3, kWidth = 0.25f;
    const Color kPaint{0.95f, 0.95f, 0.9f, 1};
    const float halfStreet = city.streets.streetWidth / 2;
    const float y = 0.5f + kTarmacTop + 0.005f;
    for (int axis = 0; axis < 2; ++axis) {
        const int across = 1 - axis;  // streets of this axis run along the other one
        for (int street = 0; street <= city.streets.blocks[axis]; ++street) {
            const float centre = city.streetCentre(axis, street);
            for (int block = 0; block < city.streets.blocks[across]; ++block) {
                const float from = city.streetCentre(across, block) + halfStreet;
                const float to = city.streetCentre(across, block + 1) - halfStreet;
                for (float at = from + kGap / 2; at + kDash <= to; at += kDash + kGap) {
                    const float mid = at + kDash / 2;
                    const Vec3 where = axis == 0 ? Vec3{centre, y, mid} : Vec3{mid, y, centre};
                    const Vec3 size = axis == 0 ? Vec3{kWidth, 0.01f, kDash} : Vec3{kDash, 0.01f, kWidth};
                    shape(scene, ground, "lanemark", where, size, kPaint)
                        ->getComponent<eng::MeshRenderer>()
                        ->material.shader = eng::kUnlitShader;
                }
            }
        }
    }
}

void buildGround(eng::Scene& scene, const CityLayout& city) {
    Object* ground = scene.createObject("ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<eng::BoxCollider>(Vec3{city.ground.size, 1, city.ground.size});
    shape(scene, ground, "grass", {}, {city.ground.size, 1, city.ground.size}, city.ground.color);

    // One sheet of tarmac under the whole grid; the blocks stand on it, the streets are what shows.
    const float halfStreet = city.streets.streetWidth / 2;
    const float x0 = city.streetCentre(0, 0) - halfStreet,
                x1 = city.streetCentre(0, city.streets.blocks[0]) + halfStreet;
    const float z0 = city.streetCentre(1, 0) - halfStreet,
                z1 = city.streetCentre(1, city.streets.blocks[1]) + halfStreet;
    shape(scene, ground, "streets", {(x0 + x1) / 2, 0.5f + kTarmacTop / 2, (z0 + z1) / 2},
          {x1 - x0, kTarmacTop, z1 - z0}, city.streets.tarmac);
    buildLaneMarkings(scene, city, ground);
}

Object* buildLamp(eng::Scene& scene, Object* block, Vec3 at) {
    Object* lamp = scene.createObject("lamp", block);
    lamp->transform().setLocalPosition(at);
    lamp->addComponent<eng::BoxCollider>(Vec3{0.3f, 5, 0.3f})->setCenter({0, 2.5f, 0});
    shape(scene, lamp, "pole", {0, 2.5f, 0}, {0.18f, 5, 0.18f}, kLampColor, eng::MeshShape::Cylinder);
    shape(scene, lamp, "light", {0, 5.1f, 0}, {0.5f, 0.35f, 0.5f}, kLightColor, eng::MeshShape::Sphere);
    return lamp;
}

// Lamps along the middle of the sidewalk on the block's four sides, trees at its corners.
void buildFurniture(eng::Scene& scene, const CityLayout& city, Object* block) {
    const float size = city.streets.blockSize;
    const float inset = city.streets.sidewalkWidth / 2;
    const float spacing = city.furniture.lampSpacing;
    if (spacing > 0) {
        for (float along = spacing / 2; along < size; along += spacing) {
            buildLamp(scene, block, {along, kSidewalkTop, inset});
            buildLamp(scene, block, {along, kSidewalkTop, size - inset});
            buildLamp(scene, block, {inset, kSidewalkTop, along});
            buildLamp(scene, block, {size - inset, kSidewalkTop, along});
        }
    }
    if (city.furniture.cornerTrees) {
        for (float x : {inset, size - inset})
            for (float z : {inset, size - inset}) buildTree(scene, block, {x, kSidewalkTop, z});
    }
}

// The block's plots, each built on or left open by chance, with a footprint and height of its own.
void buildBuildings(eng::Scene& scene, const CityLayout& city, Object* block, eng::Random& random) {
    const CityLayout::Buildings& rule = city.buildings;
    const float inner = city.streets.blockSize - 2 * city.streets.sidewalkWidth;
    const float plot = inner / static_cast<float>(rule.lots);
    const float room = plot - 2 * rule.margin;
    if (room <= 1) return;
    for (int px = 0; px < rule.lots; ++px) {
        for (int pz = 0; pz < rule.lots; ++pz) {
            if (random.value() >= rule.chance) continue;
            const float width = room * random.range(0.7f, 1.0f);
            const float depth = room * random.range(0.7f, 1.0f);
            const float height = random.range(rule.height[0], rule.height[1]);
            const Color walls = pick(rule.colors, random);
            Object* building = scene.createObject("building", block);
            building->transform().setLocalPosition(
                {city.streets.sidewalkWidth + plot * (static_cast<float>(px) + 0.5f), kSidewalkTop,
                 city.streets.sidewalkWidth + plot * (static_cast<float>(pz) + 0.5f)});
            const Vec3 size{width, height, depth};
            building->addComponent<eng::BoxCollider>(size)->setCenter({0, height / 2, 0});
            // Window rows and bays drawn over the walls, so a block of any size reads as a building.
            shape(scene, building, "walls", {0, height / 2, 0}, size, walls)
                ->getComponent<eng::MeshRenderer>()
                ->material.shader = eng::kFacadeShader;
            shape(scene, building, "roof", {0, height + 0.3f, 0}, {width * 0.9f, 0.6f, depth * 0.9f},
                  {walls.r * 0.7f, walls.g * 0.7f, walls.b * 0.7f, 1});
        }
    }
}

// An open square instead of buildings: paving, a tree in each inner corner and the enemy's crate drop
// in the middle.
void buildPlaza(eng::Scene& scene, const CityLayout& city, Object* block) {
    const float size = city.streets.blockSize;
    const float inner = size - 2 * city.streets.sidewalkWidth;
    shape(scene, block, "plaza", {size / 2, kSidewalkTop + kPavingLift / 2, size / 2}, {inner, kPavingLift, inner},
          city.plaza.paving);
    const float inset = city.streets.sidewalkWidth + 5;
    for (float x : {inset, size - inset})
        for (float z : {inset, size - inset}) buildTree(scene, block, {x, kSidewalkTop, z});
    buildCrateDrop(scene, city, block->transform().transformPoint({size / 2, kSidewalkTop + kPavingLift, size / 2}));
}

void buildBlocks(eng::Scene& scene, const CityLayout& city, eng::Random& random) {
    Object* blocks = scene.createObject("blocks");
    const float size = city.streets.blockSize;
    for (int bx = 0; bx < city.streets.blocks[0]; ++bx) {
        for (int bz = 0; bz < city.streets.blocks[1]; ++bz) {
            Object* block = scene.createObject("block " + std::to_string(bx) + "," + std::to_string(bz), blocks);
            block->transform().setPosition(city.blockCorner(bx, bz));
            shape(scene, block, "sidewalk", {size / 2, kSidewalkTop / 2, size / 2}, {size, kSidewalkTop, size},
                  city.streets.sidewalk);
            if (city.isPlaza(bx, bz)) {
                buildPlaza(scene, city, block);
            } else {
                buildBuildings(scene, city, block, random);
            }
            buildFurniture(scene, city, block);
        }
    }
}

// Spreads the cars over the lanes by length, evenly along each lane, facing the way it runs.
void buildTraffic(eng::Scene& scene, const CityLayout& city, eng::Random& random) {
    Object* traffic = scene.createObject("Traffic");
    auto* system = traffic->addComponent<plat::TrafficSystem>();
    system->lanes = city.traffic.lanes;
    system->gap = city.traffic.gap;

    std::vector<plat::LanePath> paths;
    float total = 0;
    for (const plat::TrafficLane& lane : system->lanes) {
        paths.emplace_back(lane.points);
        total += paths.back().length();
    }
    if (total <= 0 || city.traffic.cars == 0) return;

    const Vec3 size = system->carSize;
    const auto hitSound = packagedSound(scene, sounds::kHit);
    int made = 0;
    float before = 0;
    for (const plat::LanePath& path : paths) {
        const int upTo = static_cast<int>(std::floor(city.traffic.cars * (before + path.length()) / total + 0.5f));
        const int here = upTo - made;
        before += path.length();
        for (int i = 0; i < here; ++i) {
            const float distance = path.length() * static_cast<float>(i) / static_cast<float>(here);
            Object* car = scene.createObject("TrafficCar" + std::to_string(++made));
            car->setTag("TrafficCar");
            car->transform().setPositionAndRotation(path.pointAt(distance),
                                                    eng::lookRotation(path.directionAt(distance)));
            car->addComponent<eng::BoxCollider>(size)->setCenter({0, size.y / 2, 0});
            game::buildModel(scene, *car, game::ModelKind::TrafficCar, pick(city.traffic.colors, random));
            car->addComponent<TrafficCarDamageReceiver>()->hitSounds = {hitSound};
        }
    }
}

}  // namespace

void buildCity(eng::Scene& scene, const CityLayout& layout, eng::Random& random) {
    buildGround(scene, layout);
    buildBlocks(scene, layout, random);
    buildTraffic(scene, layout, random);
}

}  // namespace game
