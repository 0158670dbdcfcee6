#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/desktop/audio_mixer.h"
#include "engine/base/signal.h"

namespace eng {
class Runtime;
struct AudioClip;
struct AudioEvent;
}  // namespace eng

namespace app {

/// The window's sound: every play, one-shot and stop the game reports to its media hub is sounded on
/// the machine's audio device through an AudioMixer.
///
/// Clips are WAV files below the packaged folder (`AudioClip::path`), decoded on first use and kept.
/// Clips below a "music" folder answer to the music volume, the rest to the effects volume. Once a
/// frame `update` follows what the sources say (their volume and looping, and whether they still
/// play), so a sound the game turns down or a source that goes away is heard that way.
///
/// With no audio device the game runs silent, and the log says so once; a clip that cannot be read is
/// logged once and skipped.
class AudioOutput {
public:
    /// Opens the default device and listens to the runtime's media hub.
    explicit AudioOutput(eng::Runtime& runtime, AudioMixer::Volumes volumes = {});
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// True when a device is open and sounding.
    bool active() const { return device_ != 0; }
    /// Called once a frame on the main thread, after the game's frame.
    void update();
    void setVolumes(AudioMixer::Volumes volumes);
    void setMusicSilenced(bool silenced);
    /// Voices playing right now.
    std::size_t voiceCount() const;
    /// Samples per second of the open device.
    int sampleRate() const { return rate_; }

private:
    static void fill(void* self, std::uint8_t* stream, int bytes);
    void onAudio(const eng::AudioEvent& event);
    std::shared_ptr<const SoundData> load(const eng::AudioClip& clip);

    eng::Runtime& runtime_;
    std::uint32_t device_ = 0;
    int rate_ = 48000;
    AudioMixer mixer_;  // touched by the device's thread: always under the device lock
    std::map<std::string, std::shared_ptr<const SoundData>> sounds_;  // by path; null: could not be read
    eng::Connection connection_;
};

}  // namespace app
