#include "app/desktop/letterbox.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace app {

namespace {
constexpr float kCanvasWidth = eng::RectTransform::kReferenceWidth;
constexpr float kCanvasHeight = eng::RectTransform::kReferenceHeight;
}  // namespace

Letterbox::Letterbox(float width, float height) : windowHeight_(height) {
    scale_ = std::max(0.0f, std::min(width / kCanvasWidth, height / kCanvasHeight));
    const float w = kCanvasWidth * scale_;
    const float h = kCanvasHeight * scale_;
    viewport_ = {(width - w) / 2, (height - h) / 2, w, h};
}

eng::Rect Letterbox::viewportFromBottom() const {
    return {viewport_.x, windowHeight_ - viewport_.y - viewport_.height, viewport_.width, viewport_.height};
}

std::optional<eng::Vec2> Letterbox::toCanvas(eng::Vec2 window) const {
    if (scale_ <= 0 || !viewport_.contains(window)) return std::nullopt;
    const float x = (window.x - viewport_.x) / scale_;
    const float yDown = (window.y - viewport_.y) / scale_;
    return eng::Vec2{x, kCanvasHeight - yDown};
}

eng::Vec2 Letterbox::toWindow(eng::Vec2 canvas) const {
    return {viewport_.x + canvas.x * scale_, viewport_.y + (kCanvasHeight - canvas.y) * scale_};
}

}  // namespace app
