/*
 * Keeps a list of playing voices and adds them up, one block of stereo frames at a time. Each
 * voice shares its sound data and carries its own position, so several can play one sound at once.
 * mix advances the positions and drops the voices that have run out; the other methods only edit
 * the list or the volumes mix reads.
 */
#include "app/desktop/audio_mixer.h"

#include <algorithm>

namespace app {

void AudioMixer::start(Owner owner, std::shared_ptr<const SoundData> data, float volume, bool loop,
                       SoundChannel channel, bool clip) {
    // The old clip voice goes before the data is checked, so starting a clip without data still
    // silences the previous one.
    if (clip) std::erase_if(voices_, [&](const Voice& v) { return v.owner == owner && v.clip; });
    if (!data || data->frames() == 0) return;
    voices_.push_back({owner, std::move(data), 0, volume, loop, channel, clip});
}

void AudioMixer::stop(Owner owner) {
    std::erase_if(voices_, [&](const Voice& v) { return v.owner == owner; });
}

void AudioMixer::updateClip(Owner owner, float volume, bool loop) {
    for (Voice& v : voices_)
        if (v.owner == owner && v.clip) {
            v.volume = volume;
            v.loop = loop;
        }
}

std::vector<AudioMixer::Owner> AudioMixer::owners() const {
    std::vector<Owner> out;
    for (const Voice& v : voices_)
        if (std::find(out.begin(), out.end(), v.owner) == out.end()) out.push_back(v.owner);
    return out;
}

void AudioMixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    // Silencing only zeroes the gain; positions still advance.
    const float music = musicSilenced_ ? 0 : volumes_.music;
    for (Voice& v : voices_) {
        const float gain = v.volume * volumes_.master * (v.channel == SoundChannel::Music ? music : volumes_.effects);
        const std::size_t length = v.data->frames();
        const float* samples = v.data->samples.data();
        for (std::size_t f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[2 * f] += samples[2 * v.position] * gain;
            out[2 * f + 1] += samples[2 * v.position + 1] * gain;
            ++v.position;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.data->frames(); });
    // Clamped after the whole sum, so 0.8 and 0.5 together give 1.0.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace app
