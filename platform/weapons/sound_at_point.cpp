#include "platform/weapons/sound_at_point.h"

#include "engine/core/scene.h"
#include "engine/media/audio_source.h"

namespace plat {

void playClipAtPoint(eng::Scene& scene, std::shared_ptr<const eng::AudioClip> clip, eng::Vec3 position) {
    if (!clip) return;
    eng::Object* speaker = scene.createObject("One shot audio");
    speaker->transform().setPosition(position);
    const float length = clip->length;
    speaker->addComponent<eng::AudioSource>()->playOneShot(std::move(clip));
    scene.destroy(speaker, length);
}

}  // namespace plat
