#pragma once

#include <cstdint>

namespace eng {
class Scene;
}

namespace app {

class WindowObserver;

/// Whether the player is with the window: it has the keyboard focus and is shown (not minimised or
/// hidden). A window starts attended, since some window managers never report the first focus.
///
/// A player who switches away expects the game to wait for them: the window pauses a level and
/// silences the music when the attention is lost, and on return resumes nothing itself.
class WindowAttention {
public:
    enum class Change { None, Lost, Regained };

    /// Takes one SDL window event (an SDL_WINDOWEVENT_* code) and says whether the player left or came
    /// back with it; events that change nothing (a second focus loss, a move) are Change::None.
    Change onWindowEvent(std::uint8_t event);
    bool attended() const { return focused_ && shown_; }

private:
    bool focused_ = true;
    bool shown_ = true;
};

/// Taps the level's pause button as a finger would (press, release, click: the button's own handler
/// with its analytics, sound and panel), if a finger could right now: the button is shown,
/// interactable and not under a panel. On a menu, an open dialog or a level already paused there is
/// no such button and nothing happens. Returns whether it tapped. The `observer` (a recording) hears the
/// tap as it hears a finger's.
bool pauseLevel(eng::Scene& scene, WindowObserver* observer);

}  // namespace app
