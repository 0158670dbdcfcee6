#include "game/scenes/build_list.h"

#include "engine/core/scene_manager.h"
#include "game/scenes/first_run_scene.h"
#include "game/scenes/gameplay_scene.h"

namespace game {

void registerGameScenes(eng::SceneManager& scenes) {
    // Build indices 0 to 3 belong to the first-run scene, the main menu, the mission-group selection
    // and the first level selection, which go in front as they are made; the gameplay scene is only
    // ever loaded by name, so it can stand anywhere after them.
    scenes.addScene(kFirstRunScene, buildFirstRunScene);
    scenes.addScene(kGamePlayScene, buildGamePlayScene);
}

}  // namespace game
