#pragma once

#include <string>
#include <vector>

#include "app/desktop/focus_geometry.h"
#include "engine/base/ref.h"
#include "engine/ui/rect.h"

namespace eng {
class Button;
class Scene;
}  // namespace eng

namespace app {

/// The button the keyboard or gamepad has picked on a menu screen.
///
/// Only buttons a finger could press can hold the focus: reachable (a tap at their centre lands on
/// them) and interactable, so a locked level is passed over. Arrows move it to the nearest such button
/// that way and stop at the edge; Tab and Shift+Tab go through them in reading order and wrap. A
/// focused button that slides into place keeps the focus while it moves. When the
/// focused button stops being focusable (the scene changed, a panel covers it or closed) the focus
/// goes back to the button it left for the panel (covered or hidden while the panel was up) once that
/// is focusable again, or else on to the next focusable button in
/// reading order after where it was; while none is left (a
/// loading panel covers the screen) it waits and goes on once there is one again. A focus held when a new screen opens
/// goes to that screen's first focusable button that is not a way back as soon as it has one, so a player who pressed
/// Enter on a menu can go on pressing Enter on the next without being sent back. The mouse hides the focus without
/// moving it; the next move shows it again.
class MenuFocus {
public:
    /// The focusable buttons of `scene` in reading order.
    static std::vector<eng::Button*> focusable(const eng::Scene& scene);

    /// The focused button while it is shown and still focusable in `scene`, else null.
    eng::Button* shown(const eng::Scene& scene) const;

    /// Moves the focus; with none yet, focuses the first focusable button.
    void move(const eng::Scene& scene, FocusDirection direction);
    /// The next (or previous) in reading order, wrapping; with no focus yet, the first (or last).
    void step(const eng::Scene& scene, bool backwards);
    /// Once a frame: moves the focus on from a button that has gone.
    void follow(const eng::Scene& scene);
    /// Another scene has loaded: a focus held goes to its first focusable button not named in `wayBack`
    /// (or the first of all when every one is).
    void newScene(std::vector<std::string> wayBack);
    /// The mouse or a finger was used.
    void hide() { hidden_ = true; }
    void clear();

private:
    void focus(eng::Button* button);
    /// The focused button if it is still among `buttons`.
    eng::Button* current(const std::vector<eng::Button*>& buttons) const;

    eng::Ref<eng::Button> button_;
    bool active_ = false;
    bool hidden_ = false;
    // A new scene opened with the focus held; it lands on the first focusable button once there is one.
    bool toFirst_ = false;
    std::vector<std::string> wayBack_;
    int framesWaited_ = 0;
    // Buttons that lost the focus to a dialog (covered, or hidden while it is up), the latest last: the
    // focus returns to them. Dialogs nest a few deep at most.
    std::vector<eng::Ref<eng::Button>> covered_;
    static constexpr std::size_t kCoveredKept = 8;
    static constexpr int kFramesForAScreenToOpen = 3;
    // Where the focused button was last seen: the focus moves on from there once the button goes.
    eng::Rect where_;
};

}  // namespace app
