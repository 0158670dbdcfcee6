/*
 * Draws a star into a fresh 64 x 64 texture and wraps it as a sprite. The outline is computed once
 * as ten corners, then each pixel is tested against it and painted white when inside; the other
 * pixels are not written. Edges are hard, since a pixel is either in or out.
 */
#include "game/scenes/star_sprite.h"

#include <array>
#include <cmath>

#include "engine/math/scalar.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"

namespace game {

namespace {

constexpr int kSide = 64;
constexpr int kPoints = 5;
constexpr float kInnerShare = 0.45f;  // the inner corners' distance from the centre, of the tips'

struct Point {
    float x, y;
};

// The star's outline: tips and inner corners in turn, the first tip straight up.
std::array<Point, 2 * kPoints> outline() {
    std::array<Point, 2 * kPoints> corners{};
    // One pixel short of the half side, 31, so the tips stay off the texture's border.
    const float outer = kSide / 2.0f - 1;
    for (int i = 0; i < 2 * kPoints; ++i) {
        const float radius = i % 2 == 0 ? outer : outer * kInnerShare;
        // Starts at 90 degrees and turns 36 degrees a corner, so even corners are tips and odd
        // ones lie at radius 13.95.
        const float angle = eng::kPi / 2 + static_cast<float>(i) * eng::kPi / kPoints;
        corners[static_cast<std::size_t>(i)] = {kSide / 2.0f + radius * std::cos(angle),
                                                kSide / 2.0f + radius * std::sin(angle)};
    }
    return corners;
}

// Even-odd crossing test against the outline.
bool inside(const std::array<Point, 2 * kPoints>& corners, float x, float y) {
    bool in = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point& a = corners[i];
        const Point& b = corners[j];
        // The first test passes only when the edge's ends lie on different sides of y, so b.y -
        // a.y is never zero in the division.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

}  // namespace

std::shared_ptr<const eng::Sprite> starSprite() {
    auto texture = std::make_shared<eng::Texture>(kSide, kSide);
    const auto corners = outline();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (inside(corners, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))
                texture->setPixel(x, y, {255, 255, 255, 255});
    return eng::Sprite::whole(std::move(texture), 100);
}

}  // namespace game
