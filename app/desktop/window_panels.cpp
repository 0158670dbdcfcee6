/*
 * Routes keys, buttons and the pointer to the help and options panels, and tells the caller
 * whether the input was taken. The help is asked first, then the options, and the window's own
 * buttons when neither is open. What the options panel answers goes through one handler, which
 * applies a changed value and then writes the settings file. Drawing runs the other way round, so
 * the help lies over the options it was opened from.
 */
#include "app/desktop/window_panels.h"

#include <algorithm>

#include "app/desktop/action_input.h"
#include "app/desktop/binding_names.h"
#include "app/desktop/desktop_settings_writer.h"
#include "engine/core/runtime.h"

namespace app {

namespace {

bool has(const std::vector<Action>& actions, Action action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// Relies on the order of the Action enum: Screenshot and whatever is declared after it count as
// the window's.
bool isWindowAction(Action a) { return a >= Action::Screenshot; }

// {"Esc", "", "F1"} gives "Esc, F1": an empty part leaves no stray comma.
std::string orJoined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        out += (out.empty() ? "" : ", ") + part;
    }
    return out;
}

}  // namespace

WindowPanels::WindowPanels(eng::Runtime& runtime, const DesktopSettings& settings, const ActionInput& actions,
                           OptionsLink link)
    : runtime_(runtime), settings_(settings), actions_(actions), link_(std::move(link)) {}

WindowButtons WindowPanels::buttons() const {
    const eng::Scene* scene = runtime_.activeScene();
    return scene && !open() ? windowButtonsOn(*scene) : WindowButtons{};
}

bool WindowPanels::onScreen(Action action) const {
    if (action == Action::Options) return buttons().options.has_value();
    return isWindowAction(action) || actions_.available(action);
}

// The rows are built before help_ opens, while buttons() still reports what is shown. With the
// options open buttons() is empty, so callers there pass `everything`.
void WindowPanels::openHelp(bool everything) {
    const std::string closeWith = orJoined({keysFor(settings_, Action::Back), buttonsFor(settings_, Action::Back),
                                            keysFor(settings_, Action::ControlsHelp)});
    help_.open(controlsHelpRows(settings_, [&](Action a) { return everything || onScreen(a); }),
               closeWith.empty() ? "" : "Close: " + closeWith);
}

void WindowPanels::openOptions() { options_.open(link_.current()); }

bool WindowPanels::controlDown(const std::vector<Action>& menu, const std::vector<Action>& level) {
    if (help_.isOpen()) {
        if (has(level, Action::ControlsHelp) || has(menu, Action::Back)) help_.close();
        return true;
    }
    if (options_.isOpen()) {
        if (has(level, Action::Options)) {
            options_.close();
        } else if (has(level, Action::Fullscreen)) {
            options_.follow(link_.current());  // the window has just acted on its own key
        } else if (has(level, Action::ControlsHelp)) {
            openHelp(true);
        } else {
            // One control may be bound to several menu actions; the panel gets them in turn.
            for (Action a : menu) onOutcome(options_.onAction(a));
        }
        return true;
    }
    if (const auto focused = actions_.windowButtonPressed(menu)) {
        *focused == WindowButton::Help ? openHelp(false) : openOptions();
        return true;
    }
    if (has(level, Action::ControlsHelp)) {
        openHelp(false);
        return true;
    }
    // Without its button on screen the key is not taken and goes on to the game.
    if (has(level, Action::Options) && buttons().options) {
        openOptions();
        return true;
    }
    return false;
}

bool WindowPanels::pointerDown(eng::Vec2 point) {
    if (help_.isOpen()) {
        // A press on the card itself is taken without effect; one beside it closes the help.
        if (!help_.card().contains(point)) help_.close();
        return true;
    }
    if (options_.isOpen()) {
        onOutcome(options_.onPointer(point, false));
        return true;
    }
    const WindowButtons shown = buttons();
    if (shown.help && shown.help->contains(point)) {
        openHelp(false);
        return true;
    }
    if (shown.options && shown.options->contains(point)) {
        openOptions();
        return true;
    }
    return false;
}

bool WindowPanels::pointerDrag(eng::Vec2 point) {
    if (!open()) return false;
    // Under an open help the drag is taken but dropped, so the options behind it stay as they are.
    if (!help_.isOpen()) onOutcome(options_.onPointer(point, true));
    return true;
}

void WindowPanels::onOutcome(OptionsPanel::Outcome outcome) {
    switch (outcome) {
        case OptionsPanel::Outcome::Changed:
            // Applied first, since save() writes settings_, which apply has to have updated.
            link_.apply(options_.values());
            save();
            return;
        case OptionsPanel::Outcome::ShowControls: openHelp(true); return;
        case OptionsPanel::Outcome::Close: options_.close(); return;
        case OptionsPanel::Outcome::Nothing: return;
    }
}

void WindowPanels::save() {
    if (!runtime_.hasDevice()) return;
    auto& paths = runtime_.device().paths();
    const auto error = savePanelSettings(paths.persistent(), paths.packaged(), settings_);
    // Logs the first failure of a run: fail, fail, success, fail logs the first and the fourth.
    if (error && !saveFailed_)
        runtime_.log().error(std::string("Desktop: options not saved to ") + DesktopSettings::kFileName + ": " +
                             eng::printable(*error) + "; they hold until the game ends");
    saveFailed_ = error.has_value();
}

std::vector<UiQuad> WindowPanels::draw(const UiDrawContext& context) const {
    std::vector<UiQuad> out = drawWindowButtons(buttons(), context);
    const auto append = [&](const std::vector<UiQuad>& quads) { out.insert(out.end(), quads.begin(), quads.end()); };
    if (options_.isOpen()) append(options_.draw(context));
    if (help_.isOpen()) append(help_.draw(context));
    return out;
}

}  // namespace app
