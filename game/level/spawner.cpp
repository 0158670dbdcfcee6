#include "game/level/spawner.h"

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/math/random.h"
#include "engine/media/renderers.h"

namespace {

// The marker's look, whichever kind of renderer it has; the first one on the object.
eng::Component* firstRenderer(const eng::Object& object) {
    for (const auto& component : object.components())
        if (dynamic_cast<eng::MeshRenderer*>(component.get()) || dynamic_cast<eng::SpriteRenderer*>(component.get()))
            return component.get();
    return nullptr;
}

}  // namespace

void Spawner::awake() {
    if (eng::Component* renderer = firstRenderer(object())) renderer->setEnabled(false);
}

void Spawner::update() {
    if (!ObjectSpawn) return;
    // Every enemy counts, not only this spawner's copies; found objects are the active ones.
    const auto enemies = static_cast<float>(scene().findGameObjectsWithTag("Enemy").size());
    if (ObjectCount <= enemies) return;
    const double now = runtime().clock().time();
    if (now < timeSpawnTemp + TimeSpawn) return;

    eng::Random& random = runtime().random();
    // From -Radiun up to but not including Radiun; with Radiun 0 that is nothing, and the copy
    // comes straight above the spawner.
    const int x = random.range(-Radiun, Radiun);
    const int z = random.range(-Radiun, Radiun);
    const eng::Vec3 at = transform().position() + eng::Vec3{static_cast<float>(x), 20, static_cast<float>(z)};
    eng::Object* copy = scene().instantiate(*ObjectSpawn, at, eng::Quat::identity());
    const auto size = static_cast<float>(random.range(5, 20));
    copy->transform().setLocalScale({size, size, size});
    timeSpawnTemp = static_cast<float>(now);
}

void Spawner::remapReferences(eng::ReferenceRemap& remap) { remap(ObjectSpawn); }
