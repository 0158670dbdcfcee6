#include "game/scenes/explosion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/media/audio_source.h"
#include "engine/media/mesh.h"
#include "engine/media/renderers.h"
#include "engine/media/shaders.h"

namespace game {

namespace {

using eng::Color;
using eng::Vec3;

void addBall(eng::Scene& scene, eng::Object& burst, const char* name, Vec3 position, Vec3 size, Color color) {
    eng::Object* ball = scene.createObject(name, &burst);
    ball->transform().setLocalPosition(position);
    ball->transform().setLocalScale(size);
    ball->addComponent<eng::MeshFilter>()->mesh = eng::Mesh::primitive(eng::MeshShape::Sphere);
    auto* renderer = ball->addComponent<eng::MeshRenderer>();
    renderer->material.color = color;
    renderer->material.shader = eng::kUnlitShader;
}

}  // namespace

// Awake runs as the destruction copies the template, so the burst's time counts from the blast itself.
void ExplosionBurst::awake() {
    for (auto* renderer : object().getComponentsInChildren<eng::MeshRenderer>(true))
        opacity_.push_back(renderer->material.color.a);
    show();
    scene().destroy(&object(), lifetime);
}

void ExplosionBurst::update() {
    age_ += runtime().clock().deltaTime();
    show();
}

void ExplosionBurst::show() const {
    const float t = lifetime > 0 ? std::clamp(age_ / lifetime, 0.0f, 1.0f) : 1.0f;
    // Quick to swell, slow to settle: most of the growth is in the first moments, as a blast's is.
    const float swell = std::sqrt(t);
    transform().setLocalScale(Vec3::one() * (startScale + (endScale - startScale) * swell));
    const auto renderers = object().getComponentsInChildren<eng::MeshRenderer>(true);
    for (std::size_t i = 0; i < renderers.size() && i < opacity_.size(); ++i)
        renderers[i]->material.color.a = opacity_[i] * (1 - t * t);
}

eng::Object* buildExplosionTemplate(eng::Scene& scene, std::shared_ptr<const eng::AudioClip> sound) {
    eng::Object* burst = scene.createTemplate("CarExplosion");
    // The fireball is solid, so nothing behind it shows through; the glow round it and the smoke above
    // are see-through and never cover it, whichever way the camera looks.
    addBall(scene, *burst, "fireball", {0, 1.8f, 0}, {5.0f, 4.0f, 5.0f}, {1.0f, 0.5f, 0.08f, 1});
    addBall(scene, *burst, "glow", {0, 1.8f, 0}, {6.2f, 5.0f, 6.2f}, {1.0f, 0.9f, 0.45f, 0.35f});
    addBall(scene, *burst, "smoke", {0, 4.6f, 0}, {4.6f, 3.0f, 4.6f}, {0.18f, 0.16f, 0.15f, 0.65f});
    burst->addComponent<ExplosionBurst>();
    auto* speaker = burst->addComponent<eng::AudioSource>();
    speaker->clip = std::move(sound);
    speaker->playOnAwake = true;
    return burst;
}

}  // namespace game
