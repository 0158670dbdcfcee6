/*
 * Runs the level countdown. On start the limit for the chosen level is picked and the two static
 * flags are cleared; update then takes frame time off, opens the times-up dialog when the value
 * drops below zero, and writes the label. Pasue raises the flag that holds the countdown. The
 * dialogs component is looked up at each use and may be absent.
 */
#include "game/level/time_controller.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/media/audio_source.h"
#include "engine/ui/text.h"
#include "game/level/game_dialogs_vorn17.h"
#include "game/level/global_scripts.h"

bool TimeController::isTimeOver = false;
bool TimeController::isGamePaused = false;

namespace {

const eng::StaticReset reset([] {
    TimeController::isTimeOver = false;
    TimeController::isGamePaused = false;
});

GameDialogs_Vorn17* dialogsOf(eng::Object* object) {
    return object ? object->getComponent<GameDialogs_Vorn17>() : nullptr;
}

}  // namespace

namespace game {

std::string timerLabel(float seconds) {
    // 65.7 gives 1 minute and 5 seconds, so "01:05". A value just below zero, such as -0.01,
    // truncates to 0 in both parts and reads "00:00".
    const int minutes = static_cast<int>(std::abs(seconds / 60));
    const int wholeSeconds = static_cast<int>(seconds) % 60;  // takes the sign of the seconds, as the label did
    std::string label = "0" + std::to_string(minutes) + ":";
    return label + (wholeSeconds <= 9 ? "0" + std::to_string(wholeSeconds) : std::to_string(wholeSeconds));
}

}  // namespace game

void TimeController::start() {
    if (auto* music = getComponent<eng::AudioSource>()) music->loop = true;
    int level = GlobalScripts::CurrLevelIndex;
    // The selection screens and Next never hand over anything else, but a table read must not depend
    // on that: an index without a row plays with the nearest one.
    if (level < 0 || level >= kLevels) {
        // -1 plays with row 0, 13 with row 12.
        const int nearest = level < 0 ? 0 : kLevels - 1;
        runtime().log().error("TimeController: level index " + std::to_string(level) +
                              " has no time limit (the table holds 0 to " + std::to_string(kLevels - 1) +
                              "); the level gets the limit of index " + std::to_string(nearest));
        level = nearest;
    }
    timeToCompleteLevel = static_cast<float>(timeToCompleteLevels[static_cast<std::size_t>(level)]);
    // Statics outlive the scene, so a time-out or pause from the previous level would otherwise
    // carry over into this one.
    isTimeOver = false;
    isGamePaused = false;
}

void TimeController::update() {
    // The value from before the subtraction decides whether to count and is what the label shows.
    // With 0.01 left and a frame of 0.02 it goes to -0.01, and later frames no longer subtract.
    const float atFrameStart = timeToCompleteLevel;
    if (atFrameStart >= 0 && !isGamePaused) timeToCompleteLevel -= runtime().clock().deltaTime();
    if (timeToCompleteLevel < 0 && !isTimeOver) {
        if (GameDialogs_Vorn17* dialogs = dialogsOf(scene().findWithTag("MainCamera"))) dialogs->Dia_TimesUp();
        // Set even when no dialogs were found, so the lookup is not repeated every frame.
        isTimeOver = true;
    }
    if (timeTM) timeTM->setText(game::timerLabel(atFrameStart));
}

void TimeController::Pasue() {
    if (GameDialogs_Vorn17* dialogs = getComponent<GameDialogs_Vorn17>()) dialogs->Dia_Paused(true);
    isGamePaused = true;
    if (buttonPaused) buttonPaused->setActive(false);
    if (GameControls) GameControls->setActive(false);
    if (GameDialogs_Vorn17* dialogs = dialogsOf(scene().find("Main Camera"))) dialogs->ClearUI();
    if (zoomSprite) zoomSprite->setActive(false);
    runtime().clock().setTimeScale(0);
}

void TimeController::remapReferences(eng::ReferenceRemap& remap) {
    remap(timeTM);
    remap(buttonPaused);
    remap(zoomSprite);
    remap(GameControls);
}
