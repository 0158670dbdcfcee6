#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace eng {
class Object;
class Sprite;
}  // namespace eng

/// The weapon selector, beside the transformation controller on the object tagged "controls": four
/// launchers of the weapon package, one selected, fired from the current form's "rocketnozzle" every
/// frame while the fire control is held (the launcher's own fire rate decides when a shot leaves).
class WeaponController : public eng::Component {
public:
    /// The launchers, by weapon number.
    std::vector<eng::Ref<eng::Object>> WeaponLists;
    /// The weapon models on the robot, by weapon number; only the selected one is shown.
    std::vector<eng::Ref<eng::Object>> roboweaponlist;
    /// The selected weapon, 0 to 3.
    int CurrentWeapon = 0;
    /// The weapon button's picture for each weapon.
    std::vector<std::shared_ptr<const eng::Sprite>> images;
    /// The on-screen weapon button; its Image shows the selected weapon.
    eng::Ref<eng::Object> weaponsbuttons;
    /// Fire is held: the selected launcher is asked to shoot every frame.
    bool checkfire = false;

    /// The fire control: pressed (true) and let go (false).
    void onfireweapon(bool setcheckfire) { checkfire = setcheckfire; }
    /// Places the selected launcher at the current form's muzzle and asks it to shoot once.
    void fireweapon();
    /// The weapon button: the next weapon, after the fourth the first again.
    void changeweaponsystem();

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void update() override;
};
