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
    addBall(scene, *burst, "smoke", {0, 3.2f, 0}, {6.5f, 4.5f, 6.5f}, {0.16f, 0.14f, 0.13f, 0.7f});
    addBall(scene, *burst, "fireball", {0, 1.6f, 0}, {5.5f, 4.2f, 5.5f}, {1.0f, 0.5f, 0.08f, 0.85f});
    addBall(scene, *burst, "core", {0, 1.3f, 0}, {2.6f, 2.2f, 2.6f}, {1.0f, 0.93f, 0.6f, 0.95f});
    burst->addComponent<ExplosionBurst>();
    auto* speaker = burst->addComponent<eng::AudioSource>();
    speaker->clip = std::move(sound);
    speaker->playOnAwake = true;
    return burst;
}

}  // namespace game
