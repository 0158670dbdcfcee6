#pragma once

#include <limits>
#include <memory>

#include "engine/core/component.h"
#include "engine/media/audio_clip.h"

namespace plat {

/// A weapon: fires copies of its projectile template from its own placement (forward is the barrel),
/// as often as its fire rate allows and while its magazine has rounds; an empty magazine reloads by
/// itself. The game positions the launcher at the muzzle and asks it to `shoot` every frame while fire
/// is held.
///
/// Extension points, for the game's own launcher: `onMuzzleEffect` once per shot when the muzzle effect
/// shows, `onProjectileLaunched` once for each projectile of the shot.
class Launcher : public eng::Component {
public:
    /// Shots per second.
    float fireRate = 10;
    /// Rounds per magazine; 0 or less for a weapon that never runs dry.
    int magazineSize = 30;
    /// Seconds an empty magazine takes to refill.
    float reloadTime = 1.5f;
    /// The template copied for each projectile; it flies by its rigid body.
    eng::Ref<eng::Object> projectile;
    int projectilesPerShot = 1;
    /// Launch speed along the barrel, world units per second.
    float projectileSpeed = 60;
    /// Widest angle, degrees, a projectile strays from the barrel (a shotgun's spread).
    float spread = 0;
    /// Shown for `muzzleEffectTime` seconds at each shot (may be absent).
    eng::Ref<eng::Object> muzzleEffect;
    float muzzleEffectTime = 0.05f;
    /// Played once per shot on the AudioSource of the launcher's object, when it has one.
    std::shared_ptr<const eng::AudioClip> fireSound;

    Launcher() = default;
    /// A copy has the settings, a full magazine and no shot pending.
    Launcher(const Launcher& other)
        : Component(other),
          fireRate(other.fireRate),
          magazineSize(other.magazineSize),
          reloadTime(other.reloadTime),
          projectile(other.projectile),
          projectilesPerShot(other.projectilesPerShot),
          projectileSpeed(other.projectileSpeed),
          spread(other.spread),
          muzzleEffect(other.muzzleEffect),
          muzzleEffectTime(other.muzzleEffectTime),
          fireSound(other.fireSound) {}

    /// Fires once if the fire rate, the magazine and a reload in progress allow. Returns whether it fired.
    bool shoot();
    /// Rounds left in the magazine.
    int ammo() const { return magazineSize - spent_; }
    bool isReloading() const { return reloading_; }

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    /// Once per shot, as the muzzle effect shows.
    virtual void onMuzzleEffect() {}
    /// Once per projectile, right after it was launched.
    virtual void onProjectileLaunched(eng::Object& /*projectile*/) {}

private:
    void launch(eng::Object& original);
    void hideMuzzleEffect();
    void startReload();
    void finishReload();

    int spent_ = 0;  // rounds fired from the magazine in use
    // Game time from which the next shot may leave; a launcher that never fired may fire at once.
    double nextShot_ = std::numeric_limits<double>::lowest();
    bool reloading_ = false;
};

}  // namespace plat
