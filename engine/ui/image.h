#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/sprite.h"

namespace eng {

/// A picture on the canvas: its sprite, tinted by `color`, fills the object's RectTransform. Switched
/// on and off with the component's enabled flag; with no sprite it draws a plain `color` box.
class Image : public Component {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
};

}  // namespace eng
