#include "layer_order.h"

#include <vector>

namespace test::layers {

namespace {

// A name ending in "/" stands for every folder below it.
struct Level {
    std::vector<std::string_view> folders;
    bool siblingsMayMeet;
};

const Level kLevels[] = {
    {{"engine/base"}, false},   {{"engine/math"}, false},
    {{"engine/device"}, false}, {{"engine/time"}, false},  // the clock reads the device's, never the other way
    {{"engine/core"}, false},   {{"engine/ui", "engine/physics"}, false},
    {{"engine/media"}, false},  {{"platform/"}, true},
    {{"game/"}, true},          {{"app/"}, true},
    {{"app"}, false},  // main.cpp, which assembles the app's folders
    {{"tools/"}, true},
};

bool matches(std::string_view pattern, std::string_view folder) {
    if (pattern.ends_with('/')) return folder.size() > pattern.size() && folder.starts_with(pattern);
    return folder == pattern;
}

}  // namespace

std::optional<Layer> layerOf(std::string_view folder) {
    int level = 0;
    for (const Level& l : kLevels) {
        for (std::string_view pattern : l.folders)
            if (matches(pattern, folder)) return Layer{level, l.siblingsMayMeet};
        ++level;
    }
    return std::nullopt;
}

}  // namespace test::layers
