#include "game/player/weapon_controller.h"

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/ui/image.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "platform/weapons/launcher.h"

namespace {

constexpr int kWeaponCount = 4;

}  // namespace

void WeaponController::update() {
    if (checkfire) fireweapon();
}

void WeaponController::fireweapon() {
    auto* controller = getComponent<RoboTransformControler_Vorn17>();
    eng::Object* form = controller ? controller->getcurrent_objplayer() : nullptr;
    eng::Object* nozzle = form ? form->findChild("rocketnozzle") : nullptr;
    if (!nozzle || CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size())) return;
    eng::Object* weapon = WeaponLists[static_cast<std::size_t>(CurrentWeapon)];
    if (!weapon) return;
    weapon->transform().setPosition(nozzle->transform().position());
    weapon->transform().setEulerAngles(nozzle->transform().eulerAngles());
    if (auto* launcher = weapon->getComponent<plat::Launcher>()) launcher->shoot();
}

void WeaponController::changeweaponsystem() {
    CurrentWeapon = (CurrentWeapon + 1) % kWeaponCount;
    const auto selected = static_cast<std::size_t>(CurrentWeapon);
    auto* controller = getComponent<RoboTransformControler_Vorn17>();
    eng::Object* form = controller ? controller->getcurrent_objplayer() : nullptr;
    if (form && (form->name() == "robo" || form->name() == "robot")) {
        for (eng::Object* model : roboweaponlist)
            if (model) model->setActive(false);
        if (selected < roboweaponlist.size() && roboweaponlist[selected]) roboweaponlist[selected]->setActive(true);
    }
    if (!weaponsbuttons || selected >= images.size()) return;
    if (auto* picture = weaponsbuttons->getComponent<eng::Image>()) picture->sprite = images[selected];
}

void WeaponController::remapReferences(eng::ReferenceRemap& remap) {
    remap(WeaponLists);
    remap(roboweaponlist);
    remap(weaponsbuttons);
}
