#include "game/level/game_dialogs_vorn17.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/media/audio_source.h"
#include "engine/ui/text.h"
#include "game/analytics/custom_analytics.h"
#include "game/level/global_scripts.h"
#include "game/level/time_controller.h"

namespace {

// A scene may leave any panel out; the rest of the dialog still switches.
void setShown(eng::Object* object, bool shown) {
    if (object) object->setActive(shown);
}

std::string levelNumber() { return std::to_string(GlobalScripts::CurrLevelIndex); }

}  // namespace

void GameDialogs_Vorn17::awake() {
    runtime().clock().setTimeScale(1);
    diaCalled = false;
}

void GameDialogs_Vorn17::update() {
    const eng::Clock& clock = runtime().clock();
    if (clock.timeScale() == 0) return;
    mtime += clock.deltaTime();
    timeGame = static_cast<int>(mtime);
    if (finalTime) finalTime->setText("Time recorded: " + std::to_string(timeGame) + " Sec");
}

void GameDialogs_Vorn17::playOnce(const std::shared_ptr<const eng::AudioClip>& clip) {
    auto* source = getComponent<eng::AudioSource>();
    if (source && clip) source->playOneShot(clip);
}

void GameDialogs_Vorn17::PlayGame() {
    setShown(DirectionPanal, false);
    setShown(DialogMission, true);
}

void GameDialogs_Vorn17::Dia_Success() {
    eng::Prefs& prefs = runtime().device().prefs();
    eng::Log& log = runtime().log();
    log.info("misionsucess");
    log.info("Tank2" + std::to_string(prefs.getInt("Tank2", 0)));
    log.info("CurrLevelIndex" + levelNumber());
    if (diaCalled) return;
    CustomAnalytics::logLevelStarted("GP_Success", levelNumber());
    diaCalled = true;
    ClearUI();
    TimeController::isGamePaused = true;
    playOnce(lvlComplete);
    setShown(success, true);
    advanceProgress(GlobalScripts::CurrLevelIndex);
    setShown(timebg, false);
    setShown(btn_Paused, false);
    setShown(GameControls, false);
    log.info(std::to_string(prefs.getInt("Cash", 0)));
    ShowAdd();
    runtime().clock().setTimeScale(0);
}

void GameDialogs_Vorn17::advanceProgress(int level) {
    eng::Prefs& prefs = runtime().device().prefs();
    eng::Log& log = runtime().log();
    auto levelOpen = [&] { return std::to_string(prefs.getInt("LevelOpen", 0)); };
    // Only a win of the last open level of its group opens the next one: replays change nothing.
    if (level >= 0 && level <= 3 && prefs.getInt("Tank1", 0) == level + 1) prefs.setInt("Tank1", level + 2);
    log.info("levelopen" + levelOpen());
    if (level == 4) {
        if (prefs.getInt("Tank1", 0) >= 4) prefs.setInt("Tank1", 6);
        log.info("levelopenbefore" + levelOpen());
        if (prefs.getInt("LevelOpen", 0) < 3) prefs.setInt("LevelOpen", 2);
    } else if (level >= 5 && level <= 8) {
        log.info("inCurrLevelIndex" + std::to_string(level));
        if (prefs.getInt("Tank2", 0) == level - 4) prefs.setInt("Tank2", level - 3);
    } else if (level == 9) {
        if (prefs.getInt("Tank2", 0) >= 4) prefs.setInt("Tank2", 6);
        if (prefs.getInt("LevelOpen", 0) < 4) prefs.setInt("LevelOpen", 3);
    }
    log.info("levelopenafter" + levelOpen());
}

void GameDialogs_Vorn17::Dia_Failed() {
    runtime().log().info("misionfail");
    if (diaCalled) return;
    CustomAnalytics::logLevelStarted("GP_Fail", levelNumber());
    diaCalled = true;
    TimeController::isGamePaused = true;
    playOnce(lvlfail);
    setShown(timebg, false);
    setShown(GameControls, false);
    setShown(failed, true);
    ShowAdd();
    setShown(btn_Paused, false);
    setShown(timebg, false);
    runtime().clock().setTimeScale(0);
}

void GameDialogs_Vorn17::Dia_TimesUp() {
    CustomAnalytics::logLevelStarted("GP_TimesUP", levelNumber());
    stopAllRoutines();
    playOnce(lvlfail);
    TimeController::isGamePaused = true;
    runtime().clock().setTimeScale(0);
    setShown(timesup, true);
    setShown(GameControls, false);
    setShown(timebg, false);
    setShown(btn_Paused, false);
    ClearUI();
    ShowAdd();
}

void GameDialogs_Vorn17::Dia_GameOver() {
    TimeController::isGamePaused = true;
    setShown(gameover, true);
    ShowAdd();
    ClearUI();
}

void GameDialogs_Vorn17::Dia_Paused(bool a) {
    CustomAnalytics::logLevelStarted("GP_Pause", levelNumber());
    playOnce(buttonSound);
    setShown(timebg, false);
    runtime().clock().setTimeScale(0);
    setShown(paused, a);
    setShown(rcccanvas, a);
    if (a) ClearUI();
}

void GameDialogs_Vorn17::Btn_Resume() {
    CustomAnalytics::logLevelStarted("GP_Resume", "");
    playOnce(buttonSound);
    Dia_Paused(false);
    setShown(btn_Paused, true);
    TimeController::isGamePaused = false;
    runtime().clock().setTimeScale(1);
    ShowUI();
    if (eng::Object* hub = scene().findWithTag("MainCamera")) {
        if (auto* music = hub->getComponent<eng::AudioSource>()) music->play();
    }
}

void GameDialogs_Vorn17::Btn_Restart() {
    CustomAnalytics::logLevelStarted("GP_Pause_Restart", "");
    playOnce(buttonSound);
    runtime().clock().setTimeScale(1);
    runtime().scenes().loadScene(runtime().scenes().activeSceneIndex());
}

void GameDialogs_Vorn17::Btn_Main() {
    CustomAnalytics::logLevelStarted("GP_Pause_Home", "");
    playOnce(buttonSound);
    runtime().scenes().loadScene(1);
}

void GameDialogs_Vorn17::Btn_Next() {
    CustomAnalytics::logLevelStarted("GP_Success_Next", "");
    playOnce(buttonSound);
    const int next = ++GlobalScripts::CurrLevelIndex;
    // A group's last level leads back to the mission-group selection; anything past both groups stays.
    const int groupEnd = next >= 0 && next <= 5 ? 5 : next >= 6 && next <= 10 ? 10 : -1;
    if (groupEnd < 0) return;
    runtime().log().info("value is: " + std::to_string(next));
    eng::SceneManager& scenes = runtime().scenes();
    scenes.loadScene(next < groupEnd ? scenes.activeSceneIndex() : 2);
}

void GameDialogs_Vorn17::cross() {
    playOnce(buttonSound);
    setShown(DiagetHealth, false);
    Dia_Failed();
}

void GameDialogs_Vorn17::Nitrocross() {
    playOnce(buttonSound);
    setShown(GetMoreNitros, false);
    GameResume();
}

void GameDialogs_Vorn17::GameResume() {
    CustomAnalytics::logLevelStarted("GP_Resume", "");
    playOnce(buttonSound);
    setShown(GetMoreNitros, false);
    setShown(btn_Paused, true);
    setShown(DiagetHealth, false);
    setShown(timebg, true);
    ShowUI();
    setShown(GameControls, true);
    setShown(zoomSprite, true);
}

void GameDialogs_Vorn17::ShowUI() {
    setShown(btn_Paused, true);
    setShown(timebg, true);
    setShown(GameControls, true);
}

void GameDialogs_Vorn17::ClearUI() {
    setShown(GameControls, false);
    setShown(btn_Paused, false);
    setShown(timebg, false);
    setShown(rcccanvas, false);
}

void GameDialogs_Vorn17::ShowAdd() { setShown(btn_Paused, false); }

void GameDialogs_Vorn17::remapReferences(eng::ReferenceRemap& remap) {
    remap(DirectionPanal);
    remap(DialogMission);
    remap(success);
    remap(DiagetHealth);
    remap(GetMoreNitros);
    remap(failed);
    remap(timesup);
    remap(gameover);
    remap(paused);
    remap(timebg);
    remap(GameControls);
    remap(rcccanvas);
    remap(btn_Paused);
    remap(zoomSprite);
    remap(finalTime);
}
