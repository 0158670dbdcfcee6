#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/media/audio_clip.h"

namespace eng {

class Log;

/// The game's packaged sounds, as clips a scene hands its audio sources. Each lives in
/// "sounds/<name>.wav" below the packaged folder; the sound names that ship are the constants below.
///
/// The clip's length is read from the file, so a source's `isPlaying` lasts exactly as long as the
/// sound does. A file that is missing or not a WAV still gives a clip (length 0, so it counts as ended
/// at once), with one log line: a scene never fails to build for a sound.
std::shared_ptr<const AudioClip> soundClip(const std::filesystem::path& packagedDir, std::string_view name, Log& log);

/// Seconds of sound in WAV file bytes; nothing when they are not a PCM WAV.
std::optional<float> wavSeconds(std::string_view bytes);

namespace sounds {
inline constexpr std::string_view kClick = "click";
inline constexpr std::string_view kTransformation = "transformation";
inline constexpr std::string_view kRocket = "rocket";
inline constexpr std::string_view kExplosion = "explosion";
inline constexpr std::string_view kHit = "hit";
inline constexpr std::string_view kFootsteps = "footsteps";
inline constexpr std::string_view kLevelComplete = "level_complete";
inline constexpr std::string_view kLevelFail = "level_fail";
/// Below "sounds/music/": the music volume governs it.
inline constexpr std::string_view kLevelMusic = "music/level_loop";
}  // namespace sounds

}  // namespace eng
