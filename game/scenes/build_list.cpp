#include "game/scenes/build_list.h"

#include "engine/core/scene_manager.h"
#include "game/scenes/first_run_scene.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/mission_levels_scene.h"
#include "game/scenes/mission_selection_scene.h"

namespace game {

void registerGameScenes(eng::SceneManager& scenes) {
    // Play, the back buttons and Home move by build index: the first-run scene, the main menu, the
    // mission-group selection and group one's level selection must stand at 0 to 3 in this order.
    scenes.addScene(kFirstRunScene, buildFirstRunScene);
    scenes.addScene(kMainMenuScene, buildMainMenuScene);
    scenes.addScene(kMissionSelectionScene, buildMissionSelectionScene);
    scenes.addScene(kMissionOneScene, buildMissionOneScene);
    // Group two's selection and the gameplay scene are only ever loaded by name.
    scenes.addScene(kMissionTwoScene, buildMissionTwoScene);
    scenes.addScene(kGamePlayScene, buildGamePlayScene);
}

}  // namespace game
