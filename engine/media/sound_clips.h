#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/media/audio_clip.h"

namespace eng {

class Log;

/// Far above any clip the game ships (its longest, the music loop, is under 1 MiB): a larger file is
/// refused unread, so a stray huge one in the sounds folder cannot hold up a scene's start.
inline constexpr std::size_t kMaxSoundClipBytes = std::size_t{32} << 20;

/// A packaged sound, as a clip a scene hands its audio sources. Each lives in "sounds/<name>.wav"
/// below the packaged folder; a name may hold a folder ("music/<name>").
///
/// The clip's length is read from the file, so a source's `isPlaying` lasts exactly as long as the
/// sound does. A file that is missing, cannot be read or is not a WAV still gives a clip (length 0, so
/// it counts as ended at once), with one log line: a scene never fails to build for a sound.
std::shared_ptr<const AudioClip> soundClip(const std::filesystem::path& packagedDir, std::string_view name, Log& log);

/// Seconds of sound in WAV file bytes; nothing when they are not a PCM WAV.
std::optional<float> wavSeconds(std::string_view bytes);

}  // namespace eng
