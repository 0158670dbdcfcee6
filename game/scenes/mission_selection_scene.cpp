/*
 * Assembles the mission-group selection screen on a single canvas. A LevelSelection_Vorn17
 * component on that canvas is the hub: BACK and both tiles call into it, and it holds the click
 * sound, the tile objects and the loading panel. It is created first because the button bindings
 * need its pointer.
 */
#include "game/scenes/mission_selection_scene.h"
#include "game/scenes/messaging_object.h"

#include <iterator>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/menus/level_selection_vorn17.h"
#include "game/scenes/ad_facade_object.h"
#include "game/scenes/menu_parts.h"
#include "game/scenes/mission_levels_scene.h"
#include "game/scenes/packaged_sound.h"
#include "game/scenes/scene_ads.h"
#include "game/scenes/sounds.h"

namespace game {

namespace {

constexpr float kTileWidth = 400, kTileHeight = 300, kTileGap = 80;
// The group buttons rise from below the screen, one after the other.
constexpr float kRise = -600, kFirstDelay = 0.1f, kDelayStep = 0.15f;

}  // namespace

void buildMissionSelectionScene(eng::Scene& scene) {
    addAdFacade(scene);
    addMessaging(scene);
    eng::Object* canvas = menuCanvas(scene, "MissionSelection");
    auto* selection = canvas->addComponent<LevelSelection_Vorn17>();
    selection->buttonSound = packagedSound(scene, sounds::kClick);
    menuTitle(scene, canvas, "SELECT MISSION");
    menuBackButton(scene, canvas)->onClick.bind(selection, &LevelSelection_Vorn17::OnBtnBack);

    // Group one at the left, group two at the right.
    const char* groups[] = {kMissionOneScene, kMissionTwoScene};
    for (std::size_t group = 0; group < std::size(groups); ++group) {
        // Centres the pair on the canvas: tiles sit 400 + 80 = 480 apart, so group 0 lands at x =
        // -240 and group 1 at x = 240, leaving the 80 gap in the middle.
        const float x = (static_cast<float>(group) - 0.5f) * (kTileWidth + kTileGap);
        const UiPlace place{{0.5f, 0.5f}, {x, -30}, {kTileWidth, kTileHeight}};
        const std::string sceneName = groups[group];
        eng::Button* tile = lockedTile(scene, canvas, "ChangeScene(" + sceneName + ")", place, menu_colors::kPlain,
                                       "MISSION", std::to_string(group + 1));
        tile->onClick.bind(selection, &LevelSelection_Vorn17::ChangeScene, sceneName);
        // Staggers the entrance: the first tile starts after 0.1 s, the second after 0.25 s.
        slideIn(&tile->object(), place, "y", kRise, kFirstDelay + kDelayStep * static_cast<float>(group));
        selection->levelsContent.push_back(&tile->object());
    }
    addMissionSelectionAds(scene, canvas);
    // Built last so that it lies over the tiles and the ads.
    selection->loading = loadingPanel(scene, canvas).panel;
}

}  // namespace game
