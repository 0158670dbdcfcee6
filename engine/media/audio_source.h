#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/media/audio_clip.h"
#include "engine/media/media_events.h"

namespace eng {

/// Plays sounds from an object: one clip at a time with `play` (the level music, footsteps) and any
/// number of overlapping `playOneShot`s (button and launch sounds).
///
/// Every play, one-shot and stop is reported to the run's MediaEvents, which is how tests, the trace
/// and the desktop audio learn of them. Sounds run on unscaled time: they go on while the game clock
/// is stopped (a button sound in the pause panel), and in headless runs unscaled time moves by the
/// fixed frame step, so whether a sound still plays is the same in every run. A clip that does not
/// loop, and every one-shot, ends `length` seconds after the frame it was started in.
///
/// Only a source that is active and enabled plays; switching it off (or hiding or destroying its
/// object) stops what it plays, and `playOnAwake` starts `clip` each time it is switched on.
class AudioSource : public Component {
public:
    /// The clip `play` plays. Changing it does not touch a clip already playing.
    std::shared_ptr<const AudioClip> clip;
    /// Read while playing: a looping clip plays until stopped. Turning it off ends a clip that has
    /// already run longer than one pass.
    bool loop = false;
    bool playOnAwake = false;

    AudioSource() = default;
    /// A copy (`Scene::instantiate`) has the settings but plays nothing until it is told to or, with
    /// `playOnAwake`, switched on.
    AudioSource(const AudioSource& other)
        : Component(other),
          clip(other.clip),
          loop(other.loop),
          playOnAwake(other.playOnAwake),
          volume_(other.volume_) {}

    float volume() const { return volume_; }
    /// 0 (silent) to 1; values outside are clamped.
    void setVolume(float volume);

    /// Plays `clip` from its beginning, replacing the clip playing (one-shots go on). Refused with a
    /// log line without a clip or while the source is not active and enabled.
    void play();
    /// Stops the clip and the one-shots of this source. Reported even when nothing was playing.
    void stop();
    /// Plays `oneShot` once over whatever plays, at `volumeScale` times the source's volume. Refused
    /// with a log line for a null clip or while the source is not active and enabled.
    void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

    /// True while the clip plays (looping, or within its length) or a one-shot has not ended.
    bool isPlaying() const;
    /// The clip started by the last `play`, while it plays; null otherwise.
    const AudioClip* playingClip() const { return clipPlaying() ? playing_.get() : nullptr; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    double now() const;
    bool clipPlaying() const;
    bool refused(const char* call, const AudioClip* withClip) const;
    void report(AudioEventKind kind, const std::shared_ptr<const AudioClip>& which, float volume, bool loops);

    float volume_ = 1;
    std::shared_ptr<const AudioClip> playing_;
    double playStart_ = 0;
    std::vector<double> oneShotEnds_;  // unscaled times at which the one-shots end
};

}  // namespace eng
