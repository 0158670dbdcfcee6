#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/media/audio_clip.h"

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace game {

/// A burst that swells from `startScale` to `endScale` of its size and fades out over `lifetime`
/// seconds of game time, counted from the moment its object is copied, then removes its object.
class ExplosionBurst : public eng::Component {
public:
    float lifetime = 1.2f;
    float startScale = 0.5f;
    float endScale = 1.8f;

    ExplosionBurst() = default;
    /// A copy has the settings; it takes its parts' colours when it wakes.
    ExplosionBurst(const ExplosionBurst& other)
        : Component(other), lifetime(other.lifetime), startScale(other.startScale), endScale(other.endScale) {}

    /// Seconds since the burst began.
    float age() const { return age_; }

protected:
    void awake() override;
    void update() override;

private:
    void show() const;

    float age_ = 0;
    // The opacity each part was made with, so the fade is a share of it.
    std::vector<float> opacity_;
};

/// The explosion a destroyed car leaves (a template): an orange fireball in a yellow glow under a
/// puff of smoke, with the explosion sound, swelling and fading out in little more than a second.
eng::Object* buildExplosionTemplate(eng::Scene& scene, std::shared_ptr<const eng::AudioClip> sound);

}  // namespace game
