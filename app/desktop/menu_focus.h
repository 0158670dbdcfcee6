#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/desktop/focus_geometry.h"
#include "app/desktop/window_buttons.h"
#include "engine/base/ref.h"
#include "engine/ui/rect.h"

namespace eng {
class Button;
class Scene;
}  // namespace eng

namespace app {

/// What the menu focus can rest on: a button of the scene, or one of the window's own ("?", OPTIONS)
/// where they show. The scene never hears of the window's: pressing them is the window's business.
struct FocusTarget {
    eng::Button* button = nullptr;  // null for one of the window's
    std::optional<WindowButton> window;
    eng::Rect rect;
};

/// The button the keyboard or gamepad has picked on a menu screen.
///
/// Only buttons a finger could press can hold the focus: reachable (a tap at their centre lands on
/// them) and interactable, so a locked level is passed over; the window's own buttons count among
/// them wherever they show and go by the same geometry. With no focus yet, the first move lands on the
/// scene's own first (or last) button, the window's only when the scene has none. Arrows move it to the nearest such
/// button that way and stop at the edge; Tab and Shift+Tab go through them in reading order and wrap. A focused button
/// that slides into place keeps the focus while it moves. When the focused button stops being focusable (the scene
/// changed, a panel covers it or closed) the focus goes back to the button it left for the panel (covered or hidden
/// while the panel was up) once that is focusable again, or else on to the next focusable button in reading order after
/// where it was; while none is left (a loading panel covers the screen) it waits and goes on once there is one again. A
/// focus held when a new screen opens goes to that screen's first focusable button that is not a way back as soon as it
/// has one, so a player who pressed Enter on a menu can go on pressing Enter on the next without being sent back. The
/// mouse hides the focus without moving it; the next move shows it again.
class MenuFocus {
public:
    /// The focusable buttons of `scene` and the window's over it, in reading order.
    static std::vector<FocusTarget> focusable(const eng::Scene& scene);

    /// The focused button while it is shown and still focusable in `scene`.
    std::optional<FocusTarget> shown(const eng::Scene& scene) const;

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
    /// A target as it is kept between frames: a scene's button may be destroyed meanwhile.
    struct Held {
        eng::Ref<eng::Button> button;
        std::optional<WindowButton> window;

        bool is(const FocusTarget& target) const;
        bool same(const Held& other) const { return window == other.window && button.get() == other.button.get(); }
        bool gone() const { return !window && !button; }
    };
    /// `held` as `scene` shows it now, when it is focusable there.
    static std::optional<FocusTarget> lookUp(const eng::Scene& scene, const Held& held);

    void focus(const FocusTarget& target);
    /// Where the focused button stands among `targets`, if it is still one of them.
    const FocusTarget* current(const std::vector<FocusTarget>& targets) const;

    Held held_;
    bool active_ = false;
    bool hidden_ = false;
    // A new scene opened with the focus held; it lands on the first focusable button once there is one.
    bool toFirst_ = false;
    std::vector<std::string> wayBack_;
    int framesWaited_ = 0;
    // Buttons that lost the focus to a dialog (covered, or hidden while it is up), the latest last: the
    // focus returns to them. Dialogs nest a few deep at most.
    std::vector<Held> covered_;
    static constexpr std::size_t kCoveredKept = 8;
    static constexpr int kFramesForAScreenToOpen = 3;
    // Where the focused button was last seen: the focus moves on from there once the button goes.
    eng::Rect where_;
};

}  // namespace app
