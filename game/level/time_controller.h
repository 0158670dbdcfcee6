#pragma once

#include "engine/core/component.h"

/// The level timer. Its two flags are the level's shared pause and time-out state: the outcome
/// dialogs set them as well as the timer, so they exist before the countdown does.
class TimeController : public eng::Component {
public:
    /// True once the level's time has run out, so the times-up dialog opens only once. The timer
    /// clears it each time it starts in a freshly loaded gameplay scene.
    static bool isTimeOver;
    /// True while a pause panel or an outcome dialog holds the game; the countdown runs only while it
    /// is false. Cleared by the timer's start and by Resume.
    static bool isGamePaused;
};
