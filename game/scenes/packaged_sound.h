#pragma once

#include <memory>
#include <string_view>

#include "engine/media/audio_clip.h"

namespace eng {
class Scene;
}

namespace game {

/// One of the game's packaged sounds (see sounds.h), for a scene being built. Without device services
/// (a bare test runtime) there is no packaged folder: the sound then comes up empty with a log line.
std::shared_ptr<const eng::AudioClip> packagedSound(eng::Scene& scene, std::string_view name);

}  // namespace game
