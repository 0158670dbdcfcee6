#pragma once

#include <memory>

#include "engine/ui/rect.h"
#include "engine/ui/texture.h"
#include "engine/ui/vec2.h"

namespace eng {

/// A part of a texture drawn as one picture: by a UI image on the canvas, or by a sprite renderer in
/// the world at `pixelsPerUnit` texture pixels per world unit.
///
/// Textures and sprites are assets: one picture is shown by several components (an icon's image and
/// its sliding slot, a material), it outlives the scene objects that show it, and a downloaded one
/// has no owner in the scene at all. So they are held by std::shared_ptr to const, the one place in
/// the engine where ownership is shared; nothing an asset points to points back.
class Sprite {
public:
    /// Makes a sprite of `rect` (texture pixels, origin bottom-left) of `texture`, with `pivot` a
    /// fraction of the rectangle (0.5, 0.5 is the centre). Null when there is no texture, the rectangle
    /// is empty or reaches outside the texture, or `pixelsPerUnit` is not positive.
    static std::shared_ptr<const Sprite> create(std::shared_ptr<const Texture> texture, Rect rect, Vec2 pivot,
                                                float pixelsPerUnit);
    /// The whole of `texture` as one picture, pivot at its centre: how a loaded or drawn picture is
    /// shown. Null as `create` would be.
    static std::shared_ptr<const Sprite> whole(std::shared_ptr<const Texture> texture, float pixelsPerUnit);

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// The sprite's size in world units, as a sprite renderer draws it.
    Vec2 worldSize() const { return rect_.size() * (1 / pixelsPerUnit_); }

private:
    Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace eng
