#include "game/scenes/build_list.h"

#include "engine/core/scene_manager.h"
#include "game/scenes/demo_scene.h"

void registerGameScenes(eng::SceneManager& scenes) {
    // Until the game's own scenes are authored, the engine demo is the whole build list.
    scenes.addScene("Demo", buildDemoScene);
}
