#include "engine/media/audio_source.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/math/scalar.h"
#include "engine/time/clock.h"

namespace eng {

void AudioSource::setVolume(float volume) { volume_ = Clamp01(volume); }

double AudioSource::now() const { return runtime().clock().unscaledTime(); }

bool AudioSource::clipPlaying() const {
    if (!playing_) return false;
    return loop || now() + Clock::kEpsilon < playStart_ + playing_->length;
}

bool AudioSource::isPlaying() const {
    if (clipPlaying()) return true;
    const double t = now() + Clock::kEpsilon;
    return std::any_of(oneShotEnds_.begin(), oneShotEnds_.end(), [t](double end) { return t < end; });
}

bool AudioSource::refused(const char* call, const AudioClip* withClip) const {
    const char* why = !withClip               ? "without a clip"
                      : !isActiveAndEnabled() ? "on a source that is switched off"
                                              : nullptr;
    if (!why) return false;
    runtime().log().warning("AudioSource on '" + object().name() + "': " + call + " " + why + " plays nothing");
    return true;
}

void AudioSource::play() {
    if (refused("play()", clip.get())) return;
    playing_ = clip;
    playStart_ = now();
    report(AudioEventKind::Play, playing_, volume_, loop);
}

void AudioSource::stop() {
    const std::shared_ptr<const AudioClip> stopped = playing_ ? playing_ : clip;
    playing_.reset();
    oneShotEnds_.clear();
    report(AudioEventKind::Stop, stopped, volume_, false);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (refused("playOneShot()", oneShot.get())) return;
    const double t = now();
    std::erase_if(oneShotEnds_, [t](double end) { return end <= t + Clock::kEpsilon; });
    oneShotEnds_.push_back(t + oneShot->length);
    report(AudioEventKind::PlayOneShot, oneShot, volume_ * Clamp01(volumeScale), false);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    // A source that goes silent because it was switched off, hidden or destroyed says so, so that
    // the desktop audio never holds a sound for a source that is gone.
    if (isPlaying()) stop();
}

void AudioSource::report(AudioEventKind kind, const std::shared_ptr<const AudioClip>& which, float volume, bool loops) {
    MediaEvents* events = MediaEvents::of(runtime());
    if (!events) return;
    events->audio.emit(
        AudioEvent{kind, object().name(), which ? which->name : std::string(), which, volume, loops, this});
}

}  // namespace eng
