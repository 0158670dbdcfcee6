#include "app/desktop/controls_help.h"

#include <algorithm>
#include <array>

#include "app/desktop/binding_names.h"
#include "app/desktop/window_panel.h"

namespace app {

namespace {

constexpr std::array<std::string_view, kActionCount> kCaptions{
    "Forward, throttle",
    "Back, brake",
    "Left",
    "Right",
    "Handbrake",
    "Fire",
    "Fire the weapon",
    "Next weapon",
    "Fly, land",
    "Hover",
    "Change into the robot",
    "Change into the car",
    "Change into the bike",
    "Change into the helicopter",
    "Change into the plane",
    "Next form",
    "Pause, resume",
    "Start, next",
    "Restart",
    "Home",
    "Back",
    "Focus up",
    "Focus down",
    "Focus left",
    "Focus right",
    "Next button",
    "Previous button",
    "Press the focused button",
    "Screenshot",
    "Frame rate",
    "Full screen",
    "This help",
    "Options",
};

// The gamepad's stick steers (and moves a menu's focus) and its triggers are the pedals whatever the
// file binds: the window reads them as axes, not as buttons.
std::string_view fixedPad(Action action) {
    switch (action) {
        case Action::StickUp: return "right trigger, left stick";
        case Action::StickDown: return "left trigger, left stick";
        case Action::StickLeft:
        case Action::StickRight: return "left stick";
        case Action::FocusUp:
        case Action::FocusDown:
        case Action::FocusLeft:
        case Action::FocusRight: return "left stick";
        default: return "";
    }
}

std::string joined(std::string a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (!b.empty()) a += ", " + std::string(b);
    return a;
}

constexpr float kCardWidth = 960, kHeaderHeight = 34, kFooterHeight = 44, kMaxRowHeight = 26, kMinRowHeight = 18;
constexpr float kCardMargin = 16;
constexpr float kWhatX = 32, kKeysX = 360, kPadX = 640, kColumnGap = 16;

int fontFor(float rowHeight) { return static_cast<int>(rowHeight * 0.72f); }

}  // namespace

std::string_view actionCaption(Action action) { return kCaptions[static_cast<std::size_t>(action)]; }

std::vector<HelpRow> controlsHelpRows(const DesktopSettings& settings, const std::function<bool(Action)>& listed) {
    std::vector<HelpRow> rows;
    for (int i = 0; i < kActionCount; ++i) {
        const auto action = static_cast<Action>(i);
        if (!listed(action)) continue;
        HelpRow row{std::string(actionCaption(action)), keysFor(settings, action),
                    joined(buttonsFor(settings, action), fixedPad(action))};
        if (!row.keys.empty() || !row.gamepad.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

float ControlsHelp::rowHeight() const {
    const float room = panel_look::kCanvas.height - 2 * kCardMargin - kCardTitleHeight - kHeaderHeight - kFooterHeight;
    const float fit = rows_.empty() ? kMaxRowHeight : room / static_cast<float>(rows_.size());
    return std::clamp(fit, kMinRowHeight, kMaxRowHeight);
}

eng::Rect ControlsHelp::card() const {
    const float height = kCardTitleHeight + kHeaderHeight + kFooterHeight +
                         rowHeight() * static_cast<float>(std::max<std::size_t>(rows_.size(), 1));
    const eng::Rect& canvas = panel_look::kCanvas;
    return {(canvas.width - kCardWidth) / 2, (canvas.height - height) / 2, kCardWidth, height};
}

std::vector<UiQuad> ControlsHelp::draw(const UiDrawContext& context) const {
    std::vector<UiQuad> out;
    const eng::Rect box = card();
    appendCard(out, context, box, "CONTROLS");
    const float row = rowHeight();
    const int font = fontFor(row);
    auto cell = [&](float top, float x, float right, std::string_view text, eng::Color color) {
        appendLabel(out, context, text, font, {box.x + x, top - row, right - x - kColumnGap, row}, color,
                    eng::TextAnchor::MiddleLeft);
    };
    float top = box.y + box.height - kCardTitleHeight;
    cell(top, kKeysX, kPadX, "KEYS", panel_look::kGold);
    cell(top, kPadX, kCardWidth, "GAMEPAD", panel_look::kGold);
    top -= kHeaderHeight;
    for (const HelpRow& r : rows_) {
        cell(top, kWhatX, kKeysX, r.what, panel_look::kQuiet);
        cell(top, kKeysX, kPadX, r.keys, panel_look::kText);
        cell(top, kPadX, kCardWidth, r.gamepad, panel_look::kText);
        top -= row;
    }
    appendLabel(out, context, footer_, font, {box.x, box.y, box.width, kFooterHeight},
                panel_look::kQuiet, eng::TextAnchor::MiddleCenter);
    return out;
}

}  // namespace app
