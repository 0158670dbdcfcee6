/*
 * Orders rectangles and picks neighbours among them for moving a focus, working on geometry alone.
 * Both functions return indices into the caller's list, so they hold only while that list is
 * unchanged. The y axis points up, which makes a rectangle's top edge `y + height`.
 */
#include "app/desktop/focus_geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace app {

namespace {

// Centres closer than this along the way count as level with the focus, not beyond it.
constexpr float kBeyond = 0.5f;
// Sideways distance counts double: a rect 100 away straight ahead scores 100 and beats one 40
// ahead and 35 aside, which scores 40 + 2 * 35 = 110.
constexpr float kAcrossWeight = 2;

float top(const eng::Rect& r) { return r.y + r.height; }

}  // namespace

std::vector<std::size_t> readingOrder(const std::vector<eng::Rect>& rects) {
    std::vector<std::size_t> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t{0});
    std::stable_sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) {
        if (top(rects[a]) != top(rects[b])) return top(rects[a]) > top(rects[b]);
        return rects[a].x < rects[b].x;
    });
    std::vector<std::size_t> order;
    std::vector<bool> placed(rects.size(), false);
    for (std::size_t leader : byTop) {
        if (placed[leader]) continue;
        const std::size_t rowStart = order.size();
        // Scans all rects, the leader included, since its own centre lies within its height. A
        // leader spanning 100 to 140 takes in a button spanning 96 to 136, whose centre is 116.
        for (std::size_t i : byTop) {
            const float centreY = rects[i].center().y;
            if (!placed[i] && centreY >= rects[leader].y && centreY <= top(rects[leader])) {
                placed[i] = true;
                order.push_back(i);
            }
        }
        // Sorts just the part added for this row, leaving the rows above as they are.
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(rowStart), order.end(),
                         [&](std::size_t a, std::size_t b) { return rects[a].center().x < rects[b].center().x; });
    }
    return order;
}

std::optional<std::size_t> nearestInDirection(const std::vector<eng::Rect>& rects, const eng::Rect& from,
                                              FocusDirection direction) {
    const eng::Vec2 origin = from.center();
    std::optional<std::size_t> best;
    float bestScore = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const eng::Vec2 d = rects[i].center() - origin;
        float along = 0, across = 0;
        switch (direction) {
            case FocusDirection::Up: along = d.y, across = d.x; break;
            case FocusDirection::Down: along = -d.y, across = d.x; break;
            case FocusDirection::Left: along = -d.x, across = d.y; break;
            case FocusDirection::Right: along = d.x, across = d.y; break;
        }
        // This also drops the focused rect itself, whose distance is 0, if it is in the list.
        if (along <= kBeyond) continue;
        const float score = along + kAcrossWeight * std::abs(across);
        if (!best || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace app
