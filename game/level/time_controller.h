#pragma once

#include <array>

#include "engine/core/component.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

/// The level timer, on the object tagged "MainCamera": counts the level's time limit down, shows what
/// is left as minutes and seconds, opens the times-up dialog once the time has run out, and is behind
/// the pause button.
///
/// Its two flags are the level's shared pause and time-out state: the outcome dialogs set them as well
/// as the timer, so they exist before the countdown does.
class TimeController : public eng::Component {
public:
    static constexpr int kLevels = 13;

    /// Shows the remaining time, "0" + minutes + ":" + two-digit seconds.
    eng::Ref<eng::Text> timeTM;
    /// The time limit of each level index 0 to 12, whole seconds.
    std::array<int, kLevels> timeToCompleteLevels{400, 400, 350, 300, 300, 300, 300, 300, 300, 300, 200, 200, 20};
    /// Seconds left in the running level. Stays just below zero once run out.
    float timeToCompleteLevel = 0;
    /// True once the level's time has run out, so the times-up dialog opens only once. The timer
    /// clears it each time it starts in a freshly loaded gameplay scene.
    static bool isTimeOver;
    /// True while a pause panel or an outcome dialog holds the game; the countdown runs only while it
    /// is false. Cleared by the timer's start and by Resume.
    static bool isGamePaused;
    eng::Ref<eng::Object> buttonPaused;
    /// Optional.
    eng::Ref<eng::Object> zoomSprite;
    eng::Ref<eng::Object> GameControls;

    /// The pause button: shows the pause panel and stops the game clock.
    void Pasue();

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void start() override;
    void update() override;
};

namespace game {

/// The timer's label for `seconds` left: "0", whole minutes, ":", then the whole seconds with a
/// leading "0" below 10 (400 shows "06:40", 9.9 "00:09").
std::string timerLabel(float seconds);

}  // namespace game
