#pragma once

#include <memory>

#include "engine/math/vec3.h"
#include "engine/media/audio_clip.h"

namespace eng {
class Scene;
}

namespace plat {

/// Plays `clip` once at a world position: from an object of its own ("One shot audio"), which goes
/// when the clip has played, so the sound outlives whatever made it (a car blown up by the hit).
void playClipAtPoint(eng::Scene& scene, std::shared_ptr<const eng::AudioClip> clip, eng::Vec3 position);

}  // namespace plat
