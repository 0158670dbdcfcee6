#include "game/menus/mission_level_selection.h"

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/device/prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/analytics/custom_analytics.h"
#include "game/level/global_scripts.h"
#include "game/menus/menu_buttons.h"

namespace game {

namespace {

// Loaded by name, so it can stand anywhere in the build list.
constexpr const char* kGamePlayScene = "Vorn_GamePlay";
// A tenth of the bar a second of frame time: the bar alone takes 10 s to fill. With `loadCheck` the
// update adds 0.13 more, about 4.3 s in all.
constexpr float kBarPerSecond = 0.1f;
constexpr float kLoadCheckShare = 1.3f;
// The background load reports this once the scene is ready and the switch is held back.
constexpr float kLoadReady = 0.9f;
constexpr int kFewestOpenLevels = 1;
constexpr int kMostOpenLevels = 5;

}  // namespace

std::string loadingLabel(float value) { return "<size=35>" + std::to_string(std::lround(value * 100)) + "%</size>"; }

void MissionLevelSelection::start() {
    eng::Prefs& prefs = runtime().device().prefs();
    runtime().log().info(group_.startLine + std::to_string(prefs.getInt(group_.progressKey, 0)));
    // A win of the group's fifth level stores 6, which comes back as 5: the sixth button never opens.
    // A stored 5 is written again, as the screen always did.
    if (prefs.getInt(group_.progressKey, 0) < kFewestOpenLevels) prefs.setInt(group_.progressKey, kFewestOpenLevels);
    if (prefs.getInt(group_.progressKey, 0) >= kMostOpenLevels) prefs.setInt(group_.progressKey, kMostOpenLevels);
    levelOpen = prefs.getInt(group_.progressKey, 0);
}

void MissionLevelSelection::update() {
    if (loadCheck) fillBar(runtime().clock().deltaTime() * kBarPerSecond * kLoadCheckShare);
    openEntries(levelsContent, levelOpen);
}

void MissionLevelSelection::fillBar(float amount) {
    if (!loadingSlider) return;
    loadingSlider->setValue(loadingSlider->value() + amount);
    if (loadingText) loadingText->setText(loadingLabel(loadingSlider->value()));
}

void MissionLevelSelection::chooseLevel(std::size_t button) {
    playOnce(*this, buttonSound);
    if (loading) loading->setActive(true);
    GlobalScripts::CurrLevelIndex = group_.levelIndices[button];
    CustomAnalytics::logLevelStarted("Select_Level", std::to_string(GlobalScripts::CurrLevelIndex));
    startRoutine(LoadScene());
}

eng::Routine MissionLevelSelection::LoadScene() {
    co_await eng::nextFrame();
    const std::shared_ptr<eng::SceneLoadOperation> load = runtime().scenes().loadSceneAsync(kGamePlayScene);
    if (!load) co_return;  // the scene manager has logged the unknown scene
    load->setAllowSceneActivation(false);
    while (!load->isDone()) {
        fillBar(runtime().clock().deltaTime() * kBarPerSecond);
        // Exactly full: the slider clamps every step past the end onto its maximum.
        if (load->progress() >= kLoadReady && loadingSlider && loadingSlider->value() == 1)
            load->setAllowSceneActivation(true);
        co_await eng::nextFrame();
    }
}

void MissionLevelSelection::OnBtnBack() {
    if (group_.backLabel) CustomAnalytics::logLevelStarted(group_.backLabel, "");
    playOnce(*this, buttonSound);
    eng::SceneManager& scenes = runtime().scenes();
    scenes.loadScene(group_.backBuildIndex.value_or(scenes.activeSceneIndex() - 1));
}

void MissionLevelSelection::OnLoading() { runtime().scenes().loadScene(kGamePlayScene); }

void MissionLevelSelection::remapReferences(eng::ReferenceRemap& remap) {
    remap(loadingSlider);
    remap(loadingText);
    remap(loading);
    remap(levelsContent);
}

}  // namespace game
