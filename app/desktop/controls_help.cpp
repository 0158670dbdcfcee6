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

constexpr float kHeaderHeight = 34, kFooterHeight = 44, kMinRowHeight = 18, kCardMargin = 16, kColumnGap = 16;
constexpr std::size_t kRowsInOneGroup = 20;

// Where a group's columns start, across a card that holds one group or, for a long list (every
// action), two side by side in smaller type.
struct Layout {
    float cardWidth, groupWidth, whatX, keysX, padX, maxRowHeight;
    std::size_t groups;
};
constexpr Layout kOneGroup{960, 960, 32, 360, 640, 26, 1};
constexpr Layout kTwoGroups{1248, 624, 24, 250, 424, 22, 2};

const Layout& layoutFor(std::size_t rows) { return rows > kRowsInOneGroup ? kTwoGroups : kOneGroup; }

std::size_t rowsPerGroup(std::size_t rows) {
    const std::size_t groups = layoutFor(rows).groups;
    return std::max<std::size_t>((rows + groups - 1) / groups, 1);
}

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
    const float fit = room / static_cast<float>(rowsPerGroup(rows_.size()));
    return std::clamp(fit, kMinRowHeight, layoutFor(rows_.size()).maxRowHeight);
}

eng::Rect ControlsHelp::card() const {
    const float height =
        kCardTitleHeight + kHeaderHeight + kFooterHeight + rowHeight() * static_cast<float>(rowsPerGroup(rows_.size()));
    const float width = layoutFor(rows_.size()).cardWidth;
    const eng::Rect& canvas = panel_look::kCanvas;
    return {(canvas.width - width) / 2, (canvas.height - height) / 2, width, height};
}

std::vector<UiQuad> ControlsHelp::draw(const UiDrawContext& context) const {
    std::vector<UiQuad> out;
    const eng::Rect box = card();
    appendCard(out, context, box, "CONTROLS");
    const float row = rowHeight();
    const int font = fontFor(row);
    const Layout& layout = layoutFor(rows_.size());
    const std::size_t perGroup = rowsPerGroup(rows_.size());
    auto cell = [&](float left, float top, float x, float right, std::string_view text, eng::Color color) {
        appendLabel(out, context, text, font, {left + x, top - row, right - x - kColumnGap, row}, color,
                    eng::TextAnchor::MiddleLeft);
    };
    const float headerTop = box.y + box.height - kCardTitleHeight;
    for (std::size_t group = 0; group < layout.groups; ++group) {
        const float left = box.x + layout.groupWidth * static_cast<float>(group);
        cell(left, headerTop, layout.keysX, layout.padX, "KEYS", panel_look::kGold);
        cell(left, headerTop, layout.padX, layout.groupWidth, "GAMEPAD", panel_look::kGold);
        float top = headerTop - kHeaderHeight;
        for (std::size_t i = group * perGroup; i < std::min(rows_.size(), (group + 1) * perGroup); ++i) {
            cell(left, top, layout.whatX, layout.keysX, rows_[i].what, panel_look::kQuiet);
            cell(left, top, layout.keysX, layout.padX, rows_[i].keys, panel_look::kText);
            cell(left, top, layout.padX, layout.groupWidth, rows_[i].gamepad, panel_look::kText);
            top -= row;
        }
    }
    appendLabel(out, context, footer_, font, {box.x, box.y, box.width, kFooterHeight}, panel_look::kQuiet,
                eng::TextAnchor::MiddleCenter);
    return out;
}

}  // namespace app
