#include "app/desktop/options_panel.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/focus_highlight.h"
#include "app/desktop/window_panel.h"

namespace app {

namespace {

using Control = OptionsPanel::Control;

constexpr float kCardWidth = 720, kCardHeight = 540;
constexpr float kRowHeight = 62, kLabelX = 40, kControlX = 300, kControlWidth = 300, kValueGap = 20;
constexpr float kTrackHeight = 14, kKnobWidth = 16, kToggleWidth = 120;
constexpr float kSegmentGap = 10;
constexpr float kDoneWidth = 200, kDoneHeight = 60, kDoneBottom = 24;
constexpr int kFontSize = 24, kSegmentFontSize = 20;

constexpr std::array<const char*, OptionsPanel::kControlCount> kLabels{
    "MASTER VOLUME", "MUSIC", "EFFECTS", "FULL SCREEN", "FRAME CAP", "CONTROLS", ""};

// Volumes go in tenths, so stepping never leaves 0.30000001 in the settings file.
float tenths(float v) { return std::clamp(std::round(v * 10) / 10, 0.0f, 1.0f); }

// The value a slider sets, or null for the other controls.
float OptionValues::*volumeOf(Control c) {
    switch (c) {
        case Control::Master: return &OptionValues::master;
        case Control::Music: return &OptionValues::music;
        case Control::Effects: return &OptionValues::effects;
        default: return nullptr;
    }
}

bool isVolume(Control c) { return volumeOf(c) != nullptr; }

std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

std::string capName(int cap) { return cap > 0 ? std::to_string(cap) : "NONE"; }

}  // namespace

void OptionsPanel::open(const OptionValues& values) {
    values_ = values;
    focused_ = Control::Master;
    dragging_.reset();
    open_ = true;
}

eng::Rect OptionsPanel::card() const {
    const eng::Rect& canvas = panel_look::kCanvas;
    return {(canvas.width - kCardWidth) / 2, (canvas.height - kCardHeight) / 2, kCardWidth, kCardHeight};
}

eng::Rect OptionsPanel::controlRect(Control control) const {
    const eng::Rect box = card();
    if (control == Control::Done)
        return {box.center().x - kDoneWidth / 2, box.y + kDoneBottom, kDoneWidth, kDoneHeight};
    const float rowTop = box.y + box.height - kCardTitleHeight - kRowHeight * static_cast<float>(control);
    const float inset = 8;
    const float width = control == Control::Fullscreen ? kToggleWidth : kControlWidth;
    return {box.x + kControlX, rowTop - kRowHeight + inset, width, kRowHeight - 2 * inset};
}

eng::Rect OptionsPanel::capSegment(std::size_t index) const {
    const eng::Rect row = controlRect(Control::FrameCap);
    const auto count = static_cast<float>(kFrameCaps.size());
    const float width = (row.width - (count - 1) * kSegmentGap) / count;
    return {row.x + static_cast<float>(index) * (width + kSegmentGap), row.y, width, row.height};
}

std::size_t OptionsPanel::capIndex() const {
    // A cap of the player's own from the file sits with the nearest higher choice (none above all).
    for (std::size_t i = 0; i < kFrameCaps.size(); ++i)
        if (kFrameCaps[i] > 0 && values_.frameCap > 0 && values_.frameCap <= kFrameCaps[i]) return i;
    return kFrameCaps.size() - 1;
}

OptionsPanel::Outcome OptionsPanel::change(int direction) {
    if (const auto field = volumeOf(focused_)) {
        float& v = values_.*field;
        const float next = tenths(v + kVolumeStep * static_cast<float>(direction));
        if (next == v) return Outcome::Nothing;
        v = next;
        return Outcome::Changed;
    }
    if (focused_ == Control::Fullscreen) {
        const bool next = direction > 0;
        if (next == values_.fullscreen) return Outcome::Nothing;
        values_.fullscreen = next;
        return Outcome::Changed;
    }
    if (focused_ == Control::FrameCap) {
        const auto at = static_cast<int>(capIndex()) + direction;
        if (at < 0 || at >= static_cast<int>(kFrameCaps.size())) return Outcome::Nothing;
        values_.frameCap = kFrameCaps[static_cast<std::size_t>(at)];
        return Outcome::Changed;
    }
    return Outcome::Nothing;
}

OptionsPanel::Outcome OptionsPanel::press() {
    switch (focused_) {
        case Control::Fullscreen: values_.fullscreen = !values_.fullscreen; return Outcome::Changed;
        case Control::FrameCap:
            values_.frameCap = kFrameCaps[(capIndex() + 1) % kFrameCaps.size()];
            return Outcome::Changed;
        case Control::Controls: return Outcome::ShowControls;
        case Control::Done: return Outcome::Close;
        default: return Outcome::Nothing;
    }
}

OptionsPanel::Outcome OptionsPanel::onAction(Action action) {
    const int at = static_cast<int>(focused_);
    switch (action) {
        case Action::FocusUp: focused_ = static_cast<Control>(std::max(at - 1, 0)); return Outcome::Nothing;
        case Action::FocusDown:
            focused_ = static_cast<Control>(std::min(at + 1, kControlCount - 1));
            return Outcome::Nothing;
        case Action::FocusPrevious:
            focused_ = static_cast<Control>((at + kControlCount - 1) % kControlCount);
            return Outcome::Nothing;
        case Action::FocusNext: focused_ = static_cast<Control>((at + 1) % kControlCount); return Outcome::Nothing;
        case Action::FocusLeft: return change(-1);
        case Action::FocusRight: return change(+1);
        case Action::PressFocused: return press();
        case Action::Back: return Outcome::Close;
        default: return Outcome::Nothing;
    }
}

OptionsPanel::Outcome OptionsPanel::onPointer(eng::Vec2 point, bool drag) {
    if (drag) {
        if (!dragging_) return Outcome::Nothing;
    } else {
        dragging_.reset();
        if (!card().contains(point)) return Outcome::Close;
    }
    for (int i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        const eng::Rect rect = controlRect(control);
        const bool onSlider = dragging_ == control || (!drag && isVolume(control) && rect.contains(point));
        if (onSlider) {
            dragging_ = control;
            focused_ = control;
            float& v = values_.*volumeOf(control);
            const float next = tenths((point.x - rect.x) / rect.width);
            if (next == v) return Outcome::Nothing;
            v = next;
            return Outcome::Changed;
        }
        if (drag || !rect.contains(point)) continue;
        focused_ = control;
        if (control != Control::FrameCap) return press();
        for (std::size_t s = 0; s < kFrameCaps.size(); ++s)
            if (capSegment(s).contains(point)) {
                const bool same = values_.frameCap == kFrameCaps[s];
                values_.frameCap = kFrameCaps[s];
                return same ? Outcome::Nothing : Outcome::Changed;
            }
        return Outcome::Nothing;
    }
    return Outcome::Nothing;
}

std::vector<UiQuad> OptionsPanel::draw(const UiDrawContext& context) const {
    std::vector<UiQuad> out;
    const eng::Rect box = card();
    appendCard(out, context, box, "OPTIONS");
    for (int i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        const eng::Rect rect = controlRect(control);
        const bool focused = control == focused_;
        if (control == Control::Done) {
            appendButton(out, context, rect, "DONE", kFontSize, focused);
            continue;
        }
        appendLabel(out, context, kLabels[static_cast<std::size_t>(i)], kFontSize,
                    {box.x + kLabelX, rect.y, kControlX - kLabelX, rect.height}, panel_look::kText,
                    eng::TextAnchor::MiddleLeft);
        if (isVolume(control)) {
            const float v = values_.*volumeOf(control);
            const float middle = rect.center().y;
            appendFill(out, {rect.x, middle - kTrackHeight / 2, rect.width, kTrackHeight}, panel_look::kTrack);
            appendFill(out, {rect.x, middle - kTrackHeight / 2, rect.width * v, kTrackHeight}, panel_look::kButton);
            appendFill(out, {rect.x + (rect.width - kKnobWidth) * v, rect.y + 4, kKnobWidth, rect.height - 8},
                       panel_look::kText);
            appendLabel(out, context, percent(v), kFontSize,
                        {rect.x + rect.width + kValueGap, rect.y, box.x + box.width - rect.x - rect.width - kValueGap,
                         rect.height},
                        panel_look::kText, eng::TextAnchor::MiddleLeft);
        } else if (control == Control::Fullscreen) {
            appendButton(out, context, rect, values_.fullscreen ? "ON" : "OFF", kFontSize, false,
                         values_.fullscreen ? panel_look::kButton : panel_look::kTrack);
        } else if (control == Control::FrameCap) {
            for (std::size_t s = 0; s < kFrameCaps.size(); ++s)
                appendButton(out, context, capSegment(s), capName(kFrameCaps[s]), kSegmentFontSize, false,
                             kFrameCaps[s] == values_.frameCap ? panel_look::kButton : panel_look::kTrack);
        } else {
            appendButton(out, context, rect, "SHOW ALL", kFontSize, false);
        }
        if (focused) {
            const std::vector<UiQuad> outline = focusHighlight(rect);
            out.insert(out.end(), outline.begin(), outline.end());
        }
    }
    return out;
}

}  // namespace app
