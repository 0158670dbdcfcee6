#pragma once

#include <memory>

namespace eng {
class Sprite;
}

namespace game {

/// The weapons of the weapon selector, by weapon number.
enum class Weapon { MachineGun, Cannon, Laser, Flak };
inline constexpr int kWeaponCount = 4;

/// The weapon button's picture of `weapon`, drawn here (64 x 64): a dark disc in the colour of the
/// weapon's rounds with a sign of its own: three small rounds in a line, one big shell, a long beam,
/// a ring of four. Each call makes a new picture.
std::shared_ptr<const eng::Sprite> weaponIcon(Weapon weapon);

}  // namespace game
