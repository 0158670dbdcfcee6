#include "engine/media/sound_clips.h"

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/whole_file.h"
#include "engine/device/log.h"

namespace eng {

namespace {

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

std::optional<float> wavSeconds(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
    std::uint32_t byteRate = 0;
    // Chunks follow the header: an id, a size, the data, padded to an even length.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = littleEndian(bytes, at + 4, 4);
        if (id == "fmt " && size >= 16 && at + 8 + 16 <= bytes.size()) {
            if (littleEndian(bytes, at + 8, 2) != 1) return std::nullopt;  // PCM only
            byteRate = littleEndian(bytes, at + 16, 4);
        } else if (id == "data") {
            if (byteRate == 0) return std::nullopt;
            // A truncated file plays what it has.
            const std::size_t available = std::min<std::size_t>(size, bytes.size() - (at + 8));
            return static_cast<float>(static_cast<double>(available) / byteRate);
        }
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    return std::nullopt;
}

std::shared_ptr<const AudioClip> soundClip(const std::filesystem::path& packagedDir, std::string_view name, Log& log) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->path = "sounds/" + std::string(name) + ".wav";
    const std::filesystem::path file = packagedDir / clip->path;
    std::string error;
    const std::optional<std::string> bytes = readWholeFile(file, error, {.maxBytes = kMaxSoundClipBytes});
    const std::optional<float> seconds = bytes ? wavSeconds(*bytes) : std::nullopt;
    if (seconds) {
        clip->length = *seconds;
    } else {
        log.warning("Sound '" + clip->name + "': " + printable(file.string()) +
                    (bytes ? " is not a PCM WAV file" : " cannot be read (" + error + ")") + "; it stays silent");
    }
    return clip;
}

}  // namespace eng
