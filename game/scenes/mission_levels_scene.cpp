/*
 * Builds the level selection screens of the two missions, which share one layout and differ in
 * their component, canvas name and title. Each public function sets up the ad and messaging
 * objects, makes the canvas and puts the mission's own selection component on it. The shared
 * builder then sees that component only as a MissionLevelSelection, binds the buttons to it and
 * fills its fields with the tiles and the loading parts.
 */
#include "game/scenes/mission_levels_scene.h"
#include "game/scenes/messaging_object.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/menus/mission_one_selection_vorn17.h"
#include "game/menus/mission_two_selection_vorn17.h"
#include "game/scenes/ad_facade_object.h"
#include "game/scenes/menu_parts.h"
#include "game/scenes/packaged_sound.h"
#include "game/scenes/scene_ads.h"
#include "game/scenes/sounds.h"

namespace game {

namespace {

using Handler = void (MissionLevelSelection::*)();

// Six level buttons, three to a row; they drop in from above one after another.
constexpr int kColumns = 3;
constexpr float kTileWidth = 260, kTileHeight = 200, kTileGap = 40;
constexpr float kDrop = 700, kFirstDelay = 0.1f, kDelayStep = 0.08f;

// The order is the level order: entry i becomes the tile numbered i + 1. The table's length also
// sets how many tiles are built, so a further entry adds a tile and may start a new row.
constexpr Handler kLevelButtons[] = {
    &MissionLevelSelection::OnBtnLevel1, &MissionLevelSelection::OnBtnLevel2, &MissionLevelSelection::OnBtnLevel3,
    &MissionLevelSelection::OnBtnLevel4, &MissionLevelSelection::OnBtnLevel5, &MissionLevelSelection::OnBtnLevel6,
};

void buildLevelSelection(eng::Scene& scene, MissionLevelSelection& selection, eng::Object* canvas,
                         const std::string& title) {
    selection.buttonSound = packagedSound(scene, sounds::kClick);
    selection.loadCheck = true;
    menuTitle(scene, canvas, title);
    menuBackButton(scene, canvas)->onClick.bind(&selection, &MissionLevelSelection::OnBtnBack);

    for (int i = 0; i < static_cast<int>(std::size(kLevelButtons)); ++i) {
        // Columns run from -1 to 1 around the centre, and the integer division gives the row. For
        // i = 4 that is column 0, row 1, so the tile lies at x = 0, y = 90 - 240 = -150.
        const float column = static_cast<float>(i % kColumns - 1), row = static_cast<float>(i / kColumns);
        const UiPlace place{{0.5f, 0.5f},
                            {column * (kTileWidth + kTileGap), 90 - row * (kTileHeight + kTileGap)},
                            {kTileWidth, kTileHeight}};
        const std::string number = std::to_string(i + 1);
        eng::Button* tile =
            lockedTile(scene, canvas, "OnBtnLevel" + number, place, menu_colors::kPlain, "LEVEL", number);
        // Bound while the tile is still locked, so unlocking it later needs no further wiring.
        tile->onClick.bind(&selection, kLevelButtons[i]);
        // Delays grow from 0.1 s for the first tile to 0.5 s for the sixth.
        slideIn(&tile->object(), place, "y", kDrop, kFirstDelay + kDelayStep * static_cast<float>(i));
        // Index i holds level i + 1; keep this order in step with the handler table.
        selection.levelsContent.push_back(&tile->object());
    }

    // Built after the tiles and the BACK button so that it covers them when shown.
    const MenuPanel loading = loadingPanel(scene, canvas);
    const LoadingBar bar = loadingBar(scene, loading.card);
    selection.loading = loading.panel;
    selection.loadingSlider = bar.bar;
    selection.loadingText = bar.percent;
    addLevelSelectionAds(canvas);
}

}  // namespace

void buildMissionOneScene(eng::Scene& scene) {
    addAdFacade(scene);
    // Safe to repeat in each scene, since it returns at once while the run's handler exists.
    addMessaging(scene);
    eng::Object* canvas = menuCanvas(scene, "MissionOne");
    buildLevelSelection(scene, *canvas->addComponent<MissionOneSelection_Vorn17>(), canvas, "MISSION 1 LEVELS");
}

void buildMissionTwoScene(eng::Scene& scene) {
    addAdFacade(scene);
    addMessaging(scene);
    eng::Object* canvas = menuCanvas(scene, "MissionTwo");
    buildLevelSelection(scene, *canvas->addComponent<MissionTwoSelection_Vorn17>(), canvas, "MISSION 2 LEVELS");
}

}  // namespace game
