#pragma once

#include <optional>
#include <string_view>

namespace test::layers {

/// Where a folder stands in the game's layers, bottom to top: each may include only what is below it.
struct Layer {
    int level;  // 0 is the bottom
    /// Whether folders of one level may use each other (through their links): the platform's, the
    /// game's and the app's may; the engine's keep apart.
    bool siblingsMayMeet;
};

/// The layer of a folder ("engine/core", "game/player"); nothing for a folder outside the layers.
std::optional<Layer> layerOf(std::string_view folder);

}  // namespace test::layers
