/*
 * Connects the game's audio events to an SDL audio device. An event reaches onAudio, which loads
 * the clip and starts or stops voices in mixer_; SDL then calls fill on its own thread to pull
 * mixed frames. update compares the sounding voices with the live sources once a frame. Both
 * threads share mixer_, so main-thread access goes through DeviceLock once the device runs. If no
 * device opens, device_ stays 0, no events are connected and update returns at once.
 */
#include "app/desktop/audio_output.h"

#include <SDL.h>

#include <cstring>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/media/audio_source.h"
#include "engine/media/media_events.h"

namespace app {

namespace {

// The device's thread holds the lock while it mixes; the main thread takes it for every change.
class DeviceLock {
public:
    // A device of 0 means none was opened; locking is then skipped, as no other thread runs.
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

// Matches a whole folder name: "music/a.wav" and "levels/music/a.wav" are music, "musicbox/a.wav"
// is an effect.
SoundChannel channelOf(const eng::AudioClip& clip) {
    return clip.path.starts_with("music/") || clip.path.find("/music/") != std::string::npos ? SoundChannel::Music
                                                                                             : SoundChannel::Effects;
}

}  // namespace

AudioOutput::AudioOutput(eng::Runtime& runtime, AudioMixer::Volumes volumes) : runtime_(runtime) {
    mixer_.setVolumes(volumes);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        runtime_.log().warning(std::string("Desktop: no sound (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms: short enough for a click to follow the tap
    want.callback = &AudioOutput::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may differ from what was asked. SDL converts the rest, so fill can count on
    // stereo float samples.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        runtime_.log().warning(std::string("Desktop: no sound device (") + SDL_GetError() + "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Must be set before any clip is loaded, since load resamples to this rate.
    rate_ = have.freq;
    if (auto* media = runtime_.services().find<eng::MediaEvents>())
        connection_ = media->audio.connect([this](const eng::AudioEvent& e) { onAudio(e); });
    // SDL opens a device paused, so no callback runs until this call and the setup above needs no
    // lock.
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    connection_.disconnect();  // no sound starts while the device closes
    if (device_) {
        // Closing the device ends the callbacks, which must happen before mixer_ is destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioOutput::fill(void* self, std::uint8_t* stream, int bytes) {
    auto* output = static_cast<AudioOutput*>(self);
    // A stereo float frame takes 8 bytes, so 8192 bytes make 1024 frames. SDL already holds the
    // device lock around its callback, hence no DeviceLock here.
    output->mixer_.mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

void AudioOutput::setVolumes(AudioMixer::Volumes volumes) {
    DeviceLock lock(device_);
    mixer_.setVolumes(volumes);
}

void AudioOutput::setMusicSilenced(bool silenced) {
    DeviceLock lock(device_);
    mixer_.setMusicSilenced(silenced);
}

std::size_t AudioOutput::voiceCount() const {
    DeviceLock lock(device_);
    return mixer_.voiceCount();
}

void AudioOutput::onAudio(const eng::AudioEvent& event) {
    const AudioMixer::Owner owner = event.source;
    if (event.kind == eng::AudioEventKind::Stop) {
        DeviceLock lock(device_);
        mixer_.stop(owner);
        return;
    }
    if (!event.clipAsset) return;
    // Loaded before the lock is taken: reading and converting a file under it would keep the
    // callback waiting and could break up the sound.
    std::shared_ptr<const SoundData> data = load(*event.clipAsset);
    DeviceLock lock(device_);
    // Only a Play event makes a clip voice, which replaces the source's earlier one; the remaining
    // kinds overlap.
    mixer_.start(owner, std::move(data), event.volume, event.loop, channelOf(*event.clipAsset),
                 event.kind == eng::AudioEventKind::Play);
}

void AudioOutput::update() {
    if (!device_) return;
    std::vector<AudioMixer::Owner> owners;
    {
        // The lock covers just the copy of the owners, so the device's thread need not wait for
        // the walk through the scene.
        DeviceLock lock(device_);
        owners = mixer_.owners();
    }
    if (owners.empty()) return;
    // A source is only read when it is found among the live objects: one that went away is never touched.
    std::unordered_map<AudioMixer::Owner, const eng::AudioSource*> alive;
    if (const eng::Scene* scene = runtime_.activeScene())
        scene->forEachObject([&](eng::Object& object) {
            for (const eng::AudioSource* source : object.getComponents<eng::AudioSource>())
                if (std::find(owners.begin(), owners.end(), source) != owners.end()) alive[source] = source;
        });
    DeviceLock lock(device_);
    for (AudioMixer::Owner owner : owners) {
        const auto it = alive.find(owner);
        // A source that is not in the active scene counts as gone, and its voices stop.
        if (it == alive.end() || !it->second->isPlaying()) {
            mixer_.stop(owner);
        } else {
            mixer_.updateClip(owner, it->second->volume(), it->second->loop);
        }
    }
}

std::shared_ptr<const SoundData> AudioOutput::load(const eng::AudioClip& clip) {
    if (clip.path.empty()) return nullptr;  // a clip that only exists for its timing
    if (auto it = sounds_.find(clip.path); it != sounds_.end()) return it->second;
    // This puts a null entry in the map at once. The failure returns below leave it there, so a
    // bad clip is neither read nor logged again. References into a std::map stay valid, so the
    // slot can be filled at the end.
    std::shared_ptr<const SoundData>& slot = sounds_[clip.path];
    const std::filesystem::path file =
        runtime_.hasDevice() ? runtime_.device().paths().packaged() / clip.path : std::filesystem::path(clip.path);
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) {
        runtime_.log().warning("Desktop: cannot play the sound '" + clip.name + "' from " + file.string() + " (" +
                               SDL_GetError() + ")");
        return nullptr;
    }
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, rate_) < 0) {
        runtime_.log().warning("Desktop: the sound " + file.string() + " has a format we cannot play (" +
                               SDL_GetError() + ")");
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest size on the way. At an
    // unchanged rate, 16-bit mono grows fourfold, from 2 to 8 bytes a frame.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length) *
                                    static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(bytes.data(), buffer, length);
    SDL_FreeWAV(buffer);
    convert.buf = bytes.data();
    convert.len = static_cast<int>(length);
    if (convert.needed) SDL_ConvertAudio(&convert);
    // len_cvt is the size after conversion, which can be less than the buffer holds; without a
    // conversion the loaded length stands.
    const std::size_t floats = static_cast<std::size_t>(convert.needed ? convert.len_cvt : convert.len) / sizeof(float);
    auto data = std::make_shared<SoundData>();
    // Drops an odd float at the end so that the data holds whole stereo frames: 9 floats become 8.
    data->samples.resize(floats - floats % 2);
    std::memcpy(data->samples.data(), bytes.data(), data->samples.size() * sizeof(float));
    slot = std::move(data);
    return slot;
}

}  // namespace app
