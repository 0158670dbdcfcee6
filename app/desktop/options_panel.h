#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/desktop_settings.h"
#include "app/desktop/ui_draw_list.h"
#include "engine/ui/vec2.h"

namespace app {

/// What the options panel sets.
struct OptionValues {
    float master = 1, music = 1, effects = 1;
    bool fullscreen = false;
    int frameCap = 60;

    friend bool operator==(const OptionValues&, const OptionValues&) = default;
};

/// The window's options: three volume sliders, full screen, the frame cap, the way to the controls
/// listing and DONE, one under another. The keyboard and gamepad work it through the menu actions
/// (up and down or Tab between the controls, left and right to change one, the press action to toggle
/// or open, back to close); the mouse by clicks and drags. It only keeps and draws its values: what
/// they change is the caller's, told by what each input returns.
class OptionsPanel {
public:
    enum class Control { Master, Music, Effects, Fullscreen, FrameCap, Controls, Done };
    static constexpr int kControlCount = static_cast<int>(Control::Done) + 1;
    /// The frame caps on offer, 0 for none.
    static constexpr std::array<int, 4> kFrameCaps{30, 60, 120, 0};
    /// How far one press moves a volume.
    static constexpr float kVolumeStep = 0.1f;

    /// What an input did.
    enum class Outcome { Nothing, Changed, ShowControls, Close };

    void open(const OptionValues& values);
    void close() { open_ = false; }
    /// What the panel sets changed by other means while it is open (full screen by its own key).
    void follow(const OptionValues& values) { values_ = values; }
    bool isOpen() const { return open_; }
    const OptionValues& values() const { return values_; }
    Control focused() const { return focused_; }

    /// A menu action (FocusUp ... PressFocused, Back) from a key or gamepad button.
    Outcome onAction(Action action);
    /// The pointer went down (or moved while down: `drag`) at a canvas point.
    Outcome onPointer(eng::Vec2 point, bool drag);

    /// Where things are on the canvas.
    eng::Rect card() const;
    /// The part of a control's row that takes the pointer (a slider's track, the choice's segments).
    eng::Rect controlRect(Control control) const;
    /// One frame-cap choice's segment.
    eng::Rect capSegment(std::size_t index) const;

    std::vector<UiQuad> draw(const UiDrawContext& context) const;

private:
    Outcome change(int direction);
    Outcome press();
    std::size_t capIndex() const;

    OptionValues values_;
    Control focused_ = Control::Master;
    bool open_ = false;
    // The slider the pointer went down on, which keeps it while dragged.
    std::optional<Control> dragging_;
};

}  // namespace app
