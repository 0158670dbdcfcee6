#pragma once

#include <memory>

namespace eng {
class Sprite;
}

namespace game {

/// A white five-pointed star on a clear square, for an image to tint: the rating panel's stars.
std::shared_ptr<const eng::Sprite> starSprite();

}  // namespace game
