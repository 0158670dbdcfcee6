/*
 * Runs the main menu: each button handler first goes through report, then does its own step, if it
 * has one. Exit and ButtonNo flip one two-state switch, showMain, while ButtonYes ends the
 * application. The coin total is read once on creation, so later changes to the stored value do
 * not show.
 */
#include "game/menus/main_menu_vorn17.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/device/app.h"
#include "engine/device/device.h"
#include "engine/device/prefs.h"
#include "engine/ui/text.h"
#include "game/analytics/custom_analytics.h"
#include "game/menus/menu_buttons.h"

void MainMenu_Vorn17::awake() {
    coinsCount = runtime().device().prefs().getInt("Coins", 0);
    if (coins) coins->setText(std::to_string(coinsCount));
}

void MainMenu_Vorn17::onEnable() { runtime().clock().setTimeScale(1); }

void MainMenu_Vorn17::report(const char* label) {
    CustomAnalytics::logLevelStarted(label, "");
    game::playOnce(*this, buttonSound);
}

// The labels with a trailing blank are the ones the analytics dashboards already count under.
void MainMenu_Vorn17::Play() {
    report("Play ");
    eng::SceneManager& scenes = runtime().scenes();
    // Relies on the build order, so moving a scene in the list changes where this leads.
    scenes.loadScene(scenes.activeSceneIndex() + 1);
}

void MainMenu_Vorn17::MoreApps() { report("More "); }

void MainMenu_Vorn17::FeedBack() { report("Rate "); }

void MainMenu_Vorn17::Exit() {
    report("Exit ");
    showMain(false);
}

void MainMenu_Vorn17::ButtonYes() {
    // The report has to come first, as nothing is certain to run after quit.
    report("Exit_Yes");
    runtime().device().app().quit();
}

void MainMenu_Vorn17::ButtonNo() {
    report("Exit_No");
    showMain(true);
}

void MainMenu_Vorn17::showMain(bool main) {
    // The panel gets the opposite flag of the three buttons, so one call swaps them.
    if (dialogexit) dialogexit->setActive(!main);
    for (eng::Object* button : {play.get(), feedback.get(), exitbt.get()})
        if (button) button->setActive(main);
}

void MainMenu_Vorn17::remapReferences(eng::ReferenceRemap& remap) {
    remap(coins);
    remap(dialogexit);
    remap(play);
    remap(feedback);
    remap(exitbt);
}
