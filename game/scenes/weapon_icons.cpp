/*
 * Paints a weapon's button picture pixel by pixel. The weapon picks a colour and a sign, which is
 * a yes-or-no test on centre-based coordinates; the drawing loop then combines the disc, its rim
 * and the sign without knowing which weapon it draws. A new weapon needs a case in both switches,
 * or it gets a white rim and no sign.
 */
#include "game/scenes/weapon_icons.h"

#include <cmath>
#include <functional>

#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"

namespace game {

namespace {

constexpr int kSide = 64;

using Rgba = eng::Texture::Rgba;

// Where a point (pixels from the picture's centre) lies on the weapon's sign.
using Sign = std::function<bool(float x, float y)>;

bool dot(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) <= r; }

Sign signOf(Weapon weapon) {
    switch (weapon) {
        case Weapon::MachineGun:
            return [](float x, float y) { return dot(x, y, -14, 0, 5) || dot(x, y, 0, 0, 5) || dot(x, y, 14, 0, 5); };
        case Weapon::Cannon: return [](float x, float y) { return dot(x, y, 0, 0, 13); };
        case Weapon::Laser: return [](float x, float y) { return std::abs(y) <= 3 && std::abs(x) <= 22; };
        case Weapon::Flak:
            return [](float x, float y) {
                return dot(x, y, 0, 12, 5) || dot(x, y, 0, -12, 5) || dot(x, y, 12, 0, 5) || dot(x, y, -12, 0, 5);
            };
    }
    // Reached only by a value outside the listed cases; an empty sign keeps the result callable.
    return [](float, float) { return false; };
}

Rgba colourOf(Weapon weapon) {
    switch (weapon) {
        case Weapon::MachineGun: return {255, 220, 60, 255};
        case Weapon::Cannon: return {255, 140, 40, 255};
        case Weapon::Laser: return {90, 230, 255, 255};
        case Weapon::Flak: return {120, 240, 110, 255};
    }
    return {255, 255, 255, 255};
}

}  // namespace

std::shared_ptr<const eng::Sprite> weaponIcon(Weapon weapon) {
    auto texture = std::make_shared<eng::Texture>(kSide, kSide);
    const Sign sign = signOf(weapon);
    const Rgba colour = colourOf(weapon);
    const Rgba disc{20, 26, 34, 230};
    const float half = kSide / 2.0f;
    for (int py = 0; py < kSide; ++py) {
        for (int px = 0; px < kSide; ++px) {
            // Takes the pixel's middle, so coordinates run evenly from -31.5 to 31.5 and the signs
            // come out symmetric.
            const float x = px + 0.5f - half, y = py + 0.5f - half;
            const float r = std::hypot(x, y);
            if (r > half - 1) continue;  // transparent round the disc
            // The rim is the band from radius 28 to 31. The signs stay within it, the laser's
            // corners reaching furthest at about 22.2.
            const bool rim = r > half - 4;
            texture->setPixel(px, py, rim || sign(x, y) ? colour : disc);
        }
    }
    return eng::Sprite::whole(std::move(texture), 100);
}

}  // namespace game
