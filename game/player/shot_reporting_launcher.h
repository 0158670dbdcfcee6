#pragma once

#include "platform/weapons/launcher.h"

namespace game {

/// The weapon package's launcher as the game uses it: every shot tells the transformation controller
/// on the object tagged "controls" (`onfirewithweaponsystem`), once as the muzzle flashes and once for
/// each projectile, so the robot plays its firing animation and the hit counter is refreshed later.
class ShotReportingLauncher : public plat::Launcher {
protected:
    void onMuzzleEffect() override;
    void onProjectileLaunched(eng::Object& projectile) override;

private:
    void reportShot();
};

}  // namespace game
