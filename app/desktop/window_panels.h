#pragma once

#include <functional>
#include <vector>

#include "app/desktop/controls_help.h"
#include "app/desktop/options_panel.h"
#include "app/desktop/window_buttons.h"

namespace eng {
class Runtime;
}

namespace app {

class ActionInput;

/// How the options reach what they change: the window's current values, and the one that applies a
/// change at once (the mixer's volumes, full screen, the pacer's cap) and keeps it in the settings.
struct OptionsLink {
    std::function<OptionValues()> current;
    std::function<void(const OptionValues&)> apply;
};

/// The panels the window draws over the game: the controls help and the options, and the "?" and
/// OPTIONS buttons that open them. While one is open every key, button and pointer goes to it and none
/// to the game: the caller asks here first and gives the game only what was not taken.
///
/// Enter or A on the menu focus resting on "?" or OPTIONS presses it as a click would. F1
/// (ControlsHelp) opens the help anywhere, listing what the screen shows now; the options open from
/// where their button is (the pause panel, the main menu). Each change of an option is applied and
/// saved to the persistent settings file; a save that fails is logged once, until one works again.
class WindowPanels {
public:
    WindowPanels(eng::Runtime& runtime, const DesktopSettings& settings, const ActionInput& actions, OptionsLink link);

    /// True while the help or the options are open.
    bool open() const { return help_.isOpen() || options_.isOpen(); }
    /// A key or gamepad button went down, bound to `menu` and `level` actions. True when it was taken.
    bool controlDown(const std::vector<Action>& menu, const std::vector<Action>& level);
    /// The pointer went down at a canvas point, or moved there while down. True when it was taken.
    bool pointerDown(eng::Vec2 point);
    bool pointerDrag(eng::Vec2 point);

    /// The buttons and open panels, in drawing order.
    std::vector<UiQuad> draw(const UiDrawContext& context) const;

    /// What the screen shows now.
    WindowButtons buttons() const;
    const ControlsHelp& help() const { return help_; }
    const OptionsPanel& options() const { return options_; }

private:
    /// Whether the help lists `action` on the screen now.
    bool onScreen(Action action) const;
    void openHelp(bool everything);
    void openOptions();
    void onOutcome(OptionsPanel::Outcome outcome);
    void save();

    eng::Runtime& runtime_;
    const DesktopSettings& settings_;
    const ActionInput& actions_;
    OptionsLink link_;
    ControlsHelp help_;
    OptionsPanel options_;
    bool saveFailed_ = false;
};

}  // namespace app
