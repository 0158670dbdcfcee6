#include "engine/ui/sprite.h"

namespace eng {

std::shared_ptr<const Sprite> Sprite::create(std::shared_ptr<const Texture> texture, Rect rect, Vec2 pivot,
                                             float pixelsPerUnit) {
    if (!texture || !(pixelsPerUnit > 0)) return nullptr;
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                        rect.x + rect.width <= static_cast<float>(texture->width()) &&
                        rect.y + rect.height <= static_cast<float>(texture->height());
    if (!inside) return nullptr;
    // The constructor is private so every sprite passes these checks; make_shared cannot reach it.
    return std::shared_ptr<const Sprite>(new Sprite(std::move(texture), rect, pivot, pixelsPerUnit));
}

std::shared_ptr<const Sprite> Sprite::whole(std::shared_ptr<const Texture> texture, float pixelsPerUnit) {
    if (!texture) return nullptr;
    const Rect all{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return create(std::move(texture), all, {0.5f, 0.5f}, pixelsPerUnit);
}

}  // namespace eng
