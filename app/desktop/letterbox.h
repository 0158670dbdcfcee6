#pragma once

#include <optional>

#include "engine/ui/rect.h"
#include "engine/ui/vec2.h"

namespace app {

/// Where the 1280 x 720 reference canvas (and the 3D view under it) sits in a window of another size:
/// scaled evenly to the largest size that fits, centred, with bars on the two sides that are left over.
///
/// Window coordinates are pixels from the window's top-left corner, y down, as SDL reports pointers;
/// canvas coordinates are reference pixels from the bottom-left, y up, as RectTransform lays out.
class Letterbox {
public:
    /// For a window of `width` x `height` pixels (window or drawable pixels: the mapping is the same
    /// shape in either, so the renderer and the input each use their own).
    Letterbox(float width, float height);

    /// Window pixels per canvas pixel.
    float scale() const { return scale_; }
    /// The canvas's rectangle in window pixels, y down: left, top, width, height.
    eng::Rect viewport() const { return viewport_; }
    /// The same rectangle with its origin at the bottom-left of the window, as glViewport takes it.
    eng::Rect viewportFromBottom() const;

    /// The canvas point under a window point; nothing when the point lies on a bar.
    std::optional<eng::Vec2> toCanvas(eng::Vec2 window) const;
    /// The window point showing a canvas point.
    eng::Vec2 toWindow(eng::Vec2 canvas) const;

private:
    float windowHeight_;
    float scale_;
    eng::Rect viewport_;
};

}  // namespace app
