#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect.h"
#include "engine/ui/vec2.h"

namespace eng {

/// Where a UI element sits on the canvas: a box anchored to a part of its parent's rectangle.
///
/// The canvas is the phone's landscape screen as the UI was laid out for it, `kReferenceWidth` x
/// `kReferenceHeight` canvas pixels, origin at the bottom-left, y up; the input maps window pixels to
/// it. The anchors are fractions of the parent's rectangle: equal anchors pin the element to one point
/// of the parent, different ones stretch it with the parent. The element's size is the anchor box plus
/// `sizeDelta`; its `pivot` (a fraction of its own size) sits at the anchored position.
///
/// The anchored position is the local position of the object's Transform (x and y, in canvas pixels,
/// measured from the anchor point): anything that moves a transform, a tween or a slide, moves the
/// element. The parent is the nearest parent object's RectTransform; a root element, or one whose
/// parent has none, lays out in the whole canvas. A root object that carries a `Canvas` is the whole
/// canvas whatever its own fields say. Scales of the element and of its parents shrink or grow the
/// drawn rectangle about each one's pivot; rotations are not part of the UI model.
class RectTransform : public Component {
public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;
    static constexpr Rect kReferenceCanvas{0, 0, kReferenceWidth, kReferenceHeight};

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// Canvas pixels added to the anchor box; with equal anchors, the element's size.
    Vec2 sizeDelta{100, 100};

    /// The pivot's offset from the anchor point, in canvas pixels (the transform's local x and y).
    Vec2 anchoredPosition() const;
    /// Moves the element; the transform's local z is kept.
    void setAnchoredPosition(Vec2 position);

    /// The element's rectangle in its parent's layout space, without scales, for a parent occupying
    /// `parentRect` there. The pure layout rule; the renderer and tests call it with any parent box.
    Rect layoutIn(const Rect& parentRect) const;

    /// The element's own rectangle around its pivot, unscaled: x and y are minus the pivot's share of
    /// the size. `rect().width` is the laid-out width in canvas pixels.
    Rect rect() const;
    /// Where the element is drawn on the canvas, scales included; what taps are tested against.
    Rect canvasRect() const;
    /// True when a canvas point (pixels, origin bottom-left) falls on the element, edges included.
    bool contains(Vec2 canvasPoint) const { return canvasRect().contains(canvasPoint); }

private:
    /// The laid-out rectangle in its parent's layout space, and the map from that space's points to
    /// the canvas that this element's children see: canvas = origin + scale * point.
    struct Frame {
        Rect rect;
        Vec2 origin;
        Vec2 scale;
    };
    Frame frame() const;
};

}  // namespace eng
