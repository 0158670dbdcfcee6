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

std::vector<eng::Rect> rectsOf(const std::vector<eng::Button*>& buttons) {
    std::vector<eng::Rect> rects;
    for (const eng::Button* b : buttons) rects.push_back(rectOf(*b));
    return rects;
}

}  // namespace

std::vector<eng::Button*> MenuFocus::focusable(const eng::Scene& scene) {
    std::vector<eng::Button*> found;
    forEachCanvasObject(scene, [&](const eng::Object& object) {
        if (auto* button = object.getComponent<eng::Button>(); isFocusable(scene, button)) found.push_back(button);
    });
    std::vector<eng::Button*> ordered;
    for (std::size_t i : readingOrder(rectsOf(found))) ordered.push_back(found[i]);
    return ordered;
}

eng::Button* MenuFocus::shown(const eng::Scene& scene) const {
    eng::Button* button = button_.get();
    return !hidden_ && isFocusable(scene, button) ? button : nullptr;
}

void MenuFocus::focus(eng::Button* button) {
    button_ = button;
    active_ = true;
    hidden_ = false;
    toFirst_ = false;
    where_ = rectOf(*button);
}

void MenuFocus::clear() {
    button_ = nullptr;
    active_ = false;
    hidden_ = false;
    toFirst_ = false;
    covered_.clear();
}

void MenuFocus::newScene(std::vector<std::string> wayBack) {
    if (!active_) return;
    button_ = nullptr;
    covered_.clear();
    toFirst_ = true;
    framesWaited_ = 0;
    wayBack_ = std::move(wayBack);
}

eng::Button* MenuFocus::current(const std::vector<eng::Button*>& buttons) const {
    const auto it = std::find(buttons.begin(), buttons.end(), button_.get());
    return active_ && it != buttons.end() ? *it : nullptr;
}

void MenuFocus::move(const eng::Scene& scene, FocusDirection direction) {
    follow(scene);
    const std::vector<eng::Button*> buttons = focusable(scene);
    if (buttons.empty()) return;
    eng::Button* from = current(buttons);
    if (!from) {
        focus(buttons.front());
        return;
    }
    const auto next = nearestInDirection(rectsOf(buttons), rectOf(*from), direction);
    focus(next ? buttons[*next] : from);
}

void MenuFocus::step(const eng::Scene& scene, bool backwards) {
    follow(scene);
    const std::vector<eng::Button*> buttons = focusable(scene);
    if (buttons.empty()) return;
    eng::Button* from = current(buttons);
    if (!from) {
        focus(backwards ? buttons.back() : buttons.front());
        return;
    }
    const auto at = static_cast<std::size_t>(std::find(buttons.begin(), buttons.end(), from) - buttons.begin());
    const std::size_t count = buttons.size();
    focus(buttons[(at + (backwards ? count - 1 : 1)) % count]);
}

void MenuFocus::follow(const eng::Scene& scene) {
    if (!active_) return;
    if (toFirst_) {
        const std::vector<eng::Button*> buttons = focusable(scene);
        const auto forward = std::find_if(buttons.begin(), buttons.end(), [this](const eng::Button* b) {
            return std::find(wayBack_.begin(), wayBack_.end(), b->object().name()) == wayBack_.end();
        });
        // A screen opens its buttons in its first frames (levels unlock in their first update), so the
        // way back is taken only when nothing else has come up by then.
        eng::Button* first = forward != buttons.end()                                         ? *forward
                             : ++framesWaited_ >= kFramesForAScreenToOpen && !buttons.empty() ? buttons.front()
                                                                                              : nullptr;
        if (!first) return;
        const bool hidden = hidden_;
        focus(first);
        hidden_ = hidden;
        return;
    }
    if (eng::Button* button = button_.get()) {
        // A button sliding into place is on its way, not covered: it keeps the focus while it moves.
        const bool stillThere = button->interactable && isShown(button);
        if ((stillThere && rectOf(*button) != where_) || isFocusable(scene, button)) {
            where_ = rectOf(*button);
            return;
        }
        // Covered by a dialog, or hidden while one is up: the focus comes back to it when the dialog goes.
        if (covered_.empty() || covered_.back().get() != button) covered_.emplace_back(button);
        if (covered_.size() > kCoveredKept) covered_.erase(covered_.begin());
    }
    std::erase_if(covered_, [](const eng::Ref<eng::Button>& b) { return !b; });
    // The latest button left for a dialog that can take the focus again (the dialog's own buttons,
    // gone with it, are passed over).
    const auto back = std::find_if(covered_.rbegin(), covered_.rend(),
                                   [&](const eng::Ref<eng::Button>& b) { return isFocusable(scene, b.get()); });
    if (back != covered_.rend()) {
        eng::Button* button = back->get();
        covered_.erase(std::next(back).base(), covered_.end());
        const bool hidden = hidden_;
        focus(button);
        hidden_ = hidden;
        return;
    }
    const std::vector<eng::Button*> buttons = focusable(scene);
    // Nothing to press for now (a loading panel over the screen): the focus waits for what comes next.
    if (buttons.empty()) return;
    // Where the focus was takes its place in reading order among what is left; the one after it wins.
    std::vector<eng::Rect> rects = rectsOf(buttons);
    rects.push_back(where_);
    const std::vector<std::size_t> order = readingOrder(rects);
    const auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), buttons.size()) - order.begin());
    const bool hidden = hidden_;
    focus(buttons[order[(at + 1) % order.size()]]);
    hidden_ = hidden;
}

}  // namespace app
