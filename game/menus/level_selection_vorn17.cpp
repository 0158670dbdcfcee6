/*
 * Prepares the mission-group screen and leads away from it. On creation the stored "LevelOpen" is
 * forced into 1 to 3 and copied to levelOpen, which update uses to unlock the buttons. A later
 * change of the stored value does not reach this screen until it is created again.
 */
#include "game/menus/level_selection_vorn17.h"

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/device/prefs.h"
#include "game/analytics/custom_analytics.h"
#include "game/menus/menu_buttons.h"

namespace {

// "LevelOpen" counts open groups: 1 and 2, or 3 once both groups are finished.
constexpr int kFewestOpenGroups = 1;
constexpr int kMostOpenGroups = 2;
constexpr int kBothGroupsFinished = 3;

}  // namespace

void LevelSelection_Vorn17::awake() {
    // Play may have been stopped at time scale 0 before this screen opened.
    runtime().clock().setTimeScale(1);
    eng::Prefs& prefs = runtime().device().prefs();
    eng::Log& log = runtime().log();
    log.info("Levlssss" + std::to_string(prefs.getInt("LevelOpen", 0)));
    // 0 or a missing value becomes 1, while 1 and 2 stay; anything above 2, say 7, is stored as 3
    // by the next line.
    if (prefs.getInt("LevelOpen", 0) < kFewestOpenGroups) prefs.setInt("LevelOpen", kFewestOpenGroups);
    if (prefs.getInt("LevelOpen", 0) > kMostOpenGroups) prefs.setInt("LevelOpen", kBothGroupsFinished);
    levelOpen = prefs.getInt("LevelOpen", 0);
    log.info(std::to_string(levelOpen));
}

// Every frame, as the screen always did; once the buttons are open it changes nothing.
void LevelSelection_Vorn17::update() { game::openEntries(levelsContent, levelOpen); }

void LevelSelection_Vorn17::ChangeScene(std::string sceneName) {
    CustomAnalytics::logLevelStarted("Mission", sceneName);
    game::playOnce(*this, buttonSound);
    // The overlay goes up before the load is requested, while this screen is still there to show
    // it.
    OnLoading();
    runtime().scenes().loadScene(sceneName);
}

void LevelSelection_Vorn17::OnLoading() {
    if (loading) loading->setActive(true);
}

void LevelSelection_Vorn17::OnBtnBack() {
    CustomAnalytics::logLevelStarted("Mission_Back", "");
    game::playOnce(*this, buttonSound);
    eng::SceneManager& scenes = runtime().scenes();
    scenes.loadScene(scenes.activeSceneIndex() - 1);
}

void LevelSelection_Vorn17::remapReferences(eng::ReferenceRemap& remap) {
    remap(loading);
    remap(levelsContent);
}
