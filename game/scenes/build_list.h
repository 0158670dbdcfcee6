#pragma once

namespace eng {
class SceneManager;
}

namespace game {

/// Puts the game's scenes into the build list, in build-index order.
void registerGameScenes(eng::SceneManager& scenes);

}  // namespace game
