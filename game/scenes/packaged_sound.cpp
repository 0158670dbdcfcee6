/*
 * Looks up a named clip in the device's packaged folder; without a device the folder is empty and
 * the loader still gets the runtime's log.
 */
#include "game/scenes/packaged_sound.h"

#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/media/sound_clips.h"

namespace game {

std::shared_ptr<const eng::AudioClip> packagedSound(eng::Scene& scene, std::string_view name) {
    eng::Runtime& runtime = scene.runtime();
    const std::filesystem::path folder = runtime.hasDevice() ? runtime.device().paths().packaged() : "";
    return eng::soundClip(folder, name, runtime.log());
}

}  // namespace game
