#include "app/desktop/menu_focus.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/desktop/canvas_hit.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/rect_transform.h"

namespace app {

namespace {

bool isFocusable(const eng::Scene& scene, const eng::Button* button) {
    return button && button->interactable && reachable(scene, button);
}

eng::Rect rectOf(const eng::Button& button) { return button.getComponent<eng::RectTransform>()->canvasRect(); }

std::vector<eng::Rect> rectsOf(const std::vector<FocusTarget>& targets) {
    std::vector<eng::Rect> rects;
    for (const FocusTarget& t : targets) rects.push_back(t.rect);
    return rects;
}

std::optional<eng::Rect> windowRect(const eng::Scene& scene, WindowButton which) {
    const WindowButtons shown = windowButtonsOn(scene);
    return which == WindowButton::Help ? shown.help : shown.options;
}

// With no focus yet the scene's own buttons come first, so a move lands where it always has.
const FocusTarget& firstOf(const std::vector<FocusTarget>& targets, bool backwards) {
    const auto isScenes = [](const FocusTarget& t) { return t.button != nullptr; };
    if (backwards) {
        const auto last = std::find_if(targets.rbegin(), targets.rend(), isScenes);
        return last != targets.rend() ? *last : targets.back();
    }
    const auto first = std::find_if(targets.begin(), targets.end(), isScenes);
    return first != targets.end() ? *first : targets.front();
}

}  // namespace

bool MenuFocus::Held::is(const FocusTarget& target) const {
    return window ? target.window == window : button.get() && target.button == button.get();
}

std::optional<FocusTarget> MenuFocus::lookUp(const eng::Scene& scene, const Held& held) {
    if (held.window) {
        if (const auto rect = windowRect(scene, *held.window)) return FocusTarget{nullptr, held.window, *rect};
        return std::nullopt;
    }
    eng::Button* button = held.button.get();
    if (!isFocusable(scene, button)) return std::nullopt;
    return FocusTarget{button, std::nullopt, rectOf(*button)};
}

std::vector<FocusTarget> MenuFocus::focusable(const eng::Scene& scene) {
    std::vector<FocusTarget> found;
    forEachCanvasObject(scene, [&](const eng::Object& object) {
        if (auto* button = object.getComponent<eng::Button>(); isFocusable(scene, button))
            found.push_back({button, std::nullopt, rectOf(*button)});
    });
    const WindowButtons window = windowButtonsOn(scene);
    if (window.help) found.push_back({nullptr, WindowButton::Help, *window.help});
    if (window.options) found.push_back({nullptr, WindowButton::Options, *window.options});
    std::vector<FocusTarget> ordered;
    for (std::size_t i : readingOrder(rectsOf(found))) ordered.push_back(found[i]);
    return ordered;
}

std::optional<FocusTarget> MenuFocus::shown(const eng::Scene& scene) const {
    if (hidden_) return std::nullopt;
    return lookUp(scene, held_);
}

void MenuFocus::focus(const FocusTarget& target) {
    held_ = {target.button, target.window};
    active_ = true;
    hidden_ = false;
    toFirst_ = false;
    where_ = target.rect;
}

void MenuFocus::clear() {
    held_ = {};
    active_ = false;
    hidden_ = false;
    toFirst_ = false;
    covered_.clear();
}

void MenuFocus::newScene(std::vector<std::string> wayBack) {
    if (!active_) return;
    held_ = {};
    covered_.clear();
    toFirst_ = true;
    framesWaited_ = 0;
    wayBack_ = std::move(wayBack);
}

const FocusTarget* MenuFocus::current(const std::vector<FocusTarget>& targets) const {
    const auto it = std::find_if(targets.begin(), targets.end(), [this](const FocusTarget& t) { return held_.is(t); });
    return active_ && it != targets.end() ? &*it : nullptr;
}

void MenuFocus::move(const eng::Scene& scene, FocusDirection direction) {
    follow(scene);
    const std::vector<FocusTarget> targets = focusable(scene);
    if (targets.empty()) return;
    const FocusTarget* from = current(targets);
    if (!from) {
        focus(firstOf(targets, false));
        return;
    }
    const auto next = nearestInDirection(rectsOf(targets), from->rect, direction);
    focus(next ? targets[*next] : *from);
}

void MenuFocus::step(const eng::Scene& scene, bool backwards) {
    follow(scene);
    const std::vector<FocusTarget> targets = focusable(scene);
    if (targets.empty()) return;
    const FocusTarget* from = current(targets);
    if (!from) {
        focus(firstOf(targets, backwards));
        return;
    }
    const auto at = static_cast<std::size_t>(from - targets.data());
    const std::size_t count = targets.size();
    focus(targets[(at + (backwards ? count - 1 : 1)) % count]);
}

void MenuFocus::follow(const eng::Scene& scene) {
    if (!active_) return;
    if (toFirst_) {
        const std::vector<FocusTarget> targets = focusable(scene);
        const auto forward = std::find_if(targets.begin(), targets.end(), [this](const FocusTarget& t) {
            return t.button && std::find(wayBack_.begin(), wayBack_.end(), t.button->object().name()) == wayBack_.end();
        });
        // A screen opens its buttons in its first frames (levels unlock in their first update), so the
        // way back is taken only when nothing else has come up by then.
        const FocusTarget* first = forward != targets.end() ? &*forward
                                   : ++framesWaited_ >= kFramesForAScreenToOpen && !targets.empty()
                                       ? &firstOf(targets, false)
                                       : nullptr;
        if (!first) return;
        const bool hidden = hidden_;
        focus(*first);
        hidden_ = hidden;
        return;
    }
    if (!held_.gone()) {
        // A button sliding into place is on its way, not covered: it keeps the focus while it moves.
        const eng::Button* button = held_.button.get();
        if (button && button->interactable && isShown(button) && rectOf(*button) != where_) {
            where_ = rectOf(*button);
            return;
        }
        if (const auto now = lookUp(scene, held_)) {
            where_ = now->rect;
            return;
        }
        // Covered by a dialog, or hidden while one is up: the focus comes back to it when the dialog goes.
        if (covered_.empty() || !covered_.back().same(held_)) covered_.push_back(held_);
        if (covered_.size() > kCoveredKept) covered_.erase(covered_.begin());
    }
    std::erase_if(covered_, [](const Held& h) { return h.gone(); });
    // The latest button left for a dialog that can take the focus again (the dialog's own buttons,
    // gone with it, are passed over).
    std::optional<FocusTarget> back;
    const auto backAt = std::find_if(covered_.rbegin(), covered_.rend(), [&](const Held& h) {
        back = lookUp(scene, h);
        return back.has_value();
    });
    if (backAt != covered_.rend()) {
        covered_.erase(std::next(backAt).base(), covered_.end());
        const bool hidden = hidden_;
        focus(*back);
        hidden_ = hidden;
        return;
    }
    const std::vector<FocusTarget> targets = focusable(scene);
    // Nothing to press for now (a loading panel over the screen): the focus waits for what comes next.
    if (targets.empty()) return;
    // Where the focus was takes its place in reading order among what is left; the one after it wins.
    std::vector<eng::Rect> rects = rectsOf(targets);
    rects.push_back(where_);
    const std::vector<std::size_t> order = readingOrder(rects);
    const auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), targets.size()) - order.begin());
    const bool hidden = hidden_;
    focus(targets[order[(at + 1) % order.size()]]);
    hidden_ = hidden;
}

}  // namespace app
