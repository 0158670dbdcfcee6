#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace app {

/// A decoded sound, ready to mix: interleaved stereo float samples at the mixer's rate.
struct SoundData {
    std::vector<float> samples;
    std::size_t frames() const { return samples.size() / 2; }
};

/// Which volume setting a sound answers to.
enum class SoundChannel { Effects, Music };

/// Sums the playing sounds into stereo output, each at its volume times its channel's and the master
/// volume, clipped to -1..1. Pure arithmetic on the calling thread: the audio output calls `mix` from
/// the device's thread and everything else from the main thread, under the device's lock.
class AudioMixer {
public:
    /// Who a voice belongs to: a sound source of the game (compared, never dereferenced here).
    using Owner = const void*;

    struct Volumes {
        float master = 1, music = 1, effects = 1;
    };

    void setVolumes(Volumes volumes) { volumes_ = volumes; }
    /// Music voices go on playing unheard while silenced (the window is away), whatever the volumes say.
    void setMusicSilenced(bool silenced) { musicSilenced_ = silenced; }

    /// Starts `data` from its beginning. A `clip` voice is the one sound `play` gives a source: it
    /// replaces the source's earlier clip voice; other voices (one-shots) overlap freely.
    void start(Owner owner, std::shared_ptr<const SoundData> data, float volume, bool loop, SoundChannel channel,
               bool clip);
    /// Stops every voice of `owner`.
    void stop(Owner owner);
    /// Sets the volume and looping of `owner`'s clip voice (what the source says this frame). A voice
    /// no longer looping ends at the end of its current pass.
    void updateClip(Owner owner, float volume, bool loop);
    /// The owners with a voice playing.
    std::vector<Owner> owners() const;
    std::size_t voiceCount() const { return voices_.size(); }

    /// Writes `frames` stereo frames into `out` (2 * frames floats); voices that run out end.
    void mix(float* out, std::size_t frames);

private:
    struct Voice {
        Owner owner;
        std::shared_ptr<const SoundData> data;
        std::size_t position = 0;  // frames played
        float volume = 1;
        bool loop = false;
        SoundChannel channel = SoundChannel::Effects;
        bool clip = false;
    };
    Volumes volumes_;
    bool musicSilenced_ = false;
    std::vector<Voice> voices_;
};

}  // namespace app
