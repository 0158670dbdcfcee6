#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace eng {

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 local = transform().localPosition();
    return {local.x, local.y};
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    const Vec3 local = transform().localPosition();
    transform().setLocalPosition({position.x, position.y, local.z});
}

Rect RectTransform::layoutIn(const Rect& parentRect) const {
    const Vec2 anchorLow = parentRect.pointAt(anchorMin);
    const Vec2 anchorHigh = parentRect.pointAt(anchorMax);
    const Vec2 size = anchorHigh - anchorLow + sizeDelta;
    // The anchor point is the spot of the anchor box that matches the pivot, so a stretched element
    // with a centred pivot stays centred in its box whatever the box's size.
    const Vec2 anchorPoint = anchorLow + scale(anchorHigh - anchorLow, pivot);
    const Vec2 pivotPoint = anchorPoint + anchoredPosition();
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

RectTransform::Frame RectTransform::frame() const {
    static constexpr Frame kWholeCanvas{kReferenceCanvas, {0, 0}, {1, 1}};
    const Object* parentObject = object().parent();
    const RectTransform* parent = parentObject ? parentObject->getComponent<RectTransform>() : nullptr;
    if (!parent && getComponent<Canvas>()) return kWholeCanvas;

    const Frame outer = parent ? parent->frame() : kWholeCanvas;
    const Rect laid = layoutIn(outer.rect);
    const Vec3 s = transform().localScale();
    const Vec2 ownScale{s.x, s.y};
    // Children of this element are scaled about its pivot, then mapped as the parent maps its own:
    // canvas = outer(pivot + ownScale * (point - pivot)).
    const Vec2 pivotPoint = laid.pointAt(pivot);
    return {laid, outer.origin + scale(outer.scale, pivotPoint - scale(ownScale, pivotPoint)),
            scale(outer.scale, ownScale)};
}

Rect RectTransform::rect() const {
    const Rect laid = frame().rect;
    return {-laid.width * pivot.x, -laid.height * pivot.y, laid.width, laid.height};
}

Rect RectTransform::canvasRect() const {
    const Frame f = frame();
    const Vec2 a = f.origin + scale(f.scale, f.rect.min());
    const Vec2 b = f.origin + scale(f.scale, f.rect.max());
    // A negative scale mirrors the element; the rectangle it covers is the same either way round.
    const float x = std::min(a.x, b.x);
    const float y = std::min(a.y, b.y);
    return {x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y};
}

}  // namespace eng
