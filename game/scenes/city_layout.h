#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec3.h"
#include "platform/traffic/traffic_lane.h"

namespace eng {
class Log;
}

namespace game {

/// The city of the gameplay scene as a level designer writes it in the city data file: a square
/// ground, a grid of blocks with streets and sidewalks between them, what may stand on each block,
/// the street furniture, an open square where enemy crates drop, the traffic lanes and cars, the
/// edge of the world round the ground, and where the player starts. Lengths are world units. Where a
/// block's buildings come out random, the run's random source decides.
struct CityLayout {
    struct Ground {
        float size = 480;
        eng::Color color{0.32f, 0.45f, 0.28f, 1};
    };
    struct Streets {
        /// Blocks along X and along Z; the streets run between and around them.
        std::array<int, 2> blocks{4, 4};
        float blockSize = 60;
        float streetWidth = 16;
        float sidewalkWidth = 3;
        eng::Color tarmac{0.2f, 0.2f, 0.22f, 1};
        eng::Color sidewalk{0.62f, 0.6f, 0.57f, 1};
    };
    struct Buildings {
        /// Each block is split into lots × lots plots; a plot is built on with `chance` (0..1).
        int lots = 2;
        float margin = 3;
        float chance = 0.85f;
        /// Lowest and highest building, world units.
        std::array<float, 2> height{8, 60};
        std::vector<eng::Color> colors{{0.7f, 0.66f, 0.6f, 1}};
    };
    struct Furniture {
        /// World units between street lamps along each block's edge; 0 for none.
        float lampSpacing = 20;
        /// One tree at each corner of a block's sidewalk, when true.
        bool cornerTrees = true;
    };
    /// A block left open as a paved square, where enemy supply crates are dropped from the sky.
    struct Plaza {
        /// Which block (bx, bz); none while either is negative.
        std::array<int, 2> block{-1, -1};
        eng::Color paving{0.7f, 0.66f, 0.58f, 1};
        /// The drop keeps this many crates ("Enemy") in the scene, one every `crateInterval` seconds,
        /// each within `crateRadius` of the square's middle on either axis.
        int crates = 3;
        float crateInterval = 20;
        int crateRadius = 6;
    };
    struct Traffic {
        int cars = 0;
        float gap = 9;
        std::vector<eng::Color> colors{{0.8f, 0.1f, 0.1f, 1}};
        std::vector<plat::TrafficLane> lanes;
    };

    /// Round the ground: a low wall on its rim, groves in the open land between it and the city, water
    /// beyond, and past the rim, out of sight of ordinary play, the volumes that fail the level.
    struct Edge {
        /// The wall's outer face stands this far inside the ground's rim.
        float wallInset = 6;
        float wallHeight = 2.2f;
        eng::Color wallColor{0.58f, 0.55f, 0.5f, 1};
        eng::Color waterColor{0.15f, 0.34f, 0.5f, 1};
        /// Clumps of trees scattered over the open land.
        int groves = 0;
        /// The fail volumes begin this far out over the water from the ground's rim...
        float failMargin = 10;
        /// ...and above this height.
        float ceiling = 600;
    };

    Ground ground;
    Streets streets;
    Buildings buildings;
    Furniture furniture;
    Plaza plaza;
    Traffic traffic;
    Edge edge;
    /// The robot's spot and heading (degrees) at the start of a level: in the left lane of a street, so
    /// the road vehicle, which comes 10 to its right, stands in the right lane.
    eng::Vec3 playerStart{-5, 0, -30};
    float playerHeading = 0;

    /// World X (or Z) of the centre line of street `index` across axis `axis` (0: X, 1: Z); streets
    /// are numbered 0 to blocks, from the low side.
    float streetCentre(int axis, int index) const;
    /// The low corner (smallest X and Z) of block (bx, bz), inside its sidewalk's outer edge.
    eng::Vec3 blockCorner(int bx, int bz) const;
    /// Half the width of the streets' grid along `axis`, from the middle to the outer edge of its last street.
    float streetsHalfWidth(int axis) const;
    bool isPlaza(int bx, int bz) const { return plaza.block == std::array<int, 2>{bx, bz}; }
};

/// Reads the city data file's text. Whatever is missing or out of range keeps the value above and is
/// named in one log line; a text that is not a JSON object gives the values above and a log line. A
/// ground too small for the streets and the wall round them is widened to fit, with a log line.
CityLayout readCityLayout(std::string_view json, eng::Log& log);

}  // namespace game
