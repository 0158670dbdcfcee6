#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/media/audio_clip.h"

namespace eng {

class AudioSource;
class Runtime;

enum class AudioEventKind { Play, PlayOneShot, Stop };
/// "play", "oneshot" or "stop": the names traces use.
std::string_view audioEventKindName(AudioEventKind kind);

/// One call that starts or stops sound on an audio source.
struct AudioEvent {
    AudioEventKind kind;
    /// The name of the source's object and of the clip ("" when a stop finds no clip at all).
    std::string object;
    std::string clip;
    /// What the desktop audio needs to sound it: the clip, its volume (source volume times the
    /// one-shot's scale), whether it loops. `source` is valid during the call; a source that goes away
    /// while it counts as playing reports a Stop first.
    std::shared_ptr<const AudioClip> clipAsset;
    float volume = 1;
    bool loop = false;
    const AudioSource* source = nullptr;
};

enum class AnimatorParameterKind { Bool, Float, Int, Trigger };
/// "bool", "float", "int" or "trigger".
std::string_view animatorParameterKindName(AnimatorParameterKind kind);

/// A parameter of an animator taking a new value (a trigger: being fired, value 1, or reset, 0).
struct AnimatorEvent {
    std::string object;
    std::string parameter;
    AnimatorParameterKind kind;
    /// The new value: 0 or 1 for bools and triggers, the number for floats and ints.
    double value = 0;
};

/// Where the sounds and animator changes of one run are reported: to tests, the headless trace and
/// the desktop audio.
///
/// The app makes one as a service of the run (`runtime.services().emplace<MediaEvents>(runtime)`), so
/// it outlives the scenes and hears the stops of their last teardown; a test may instead hold one
/// beside its Runtime. Either way components find it through their runtime with `MediaEvents::of`,
/// and a runtime without one plays silently and reports nothing. The hub registers itself for its
/// runtime and unregisters when it goes, so a later runtime never meets stale observers.
class MediaEvents {
public:
    /// Registers this hub for `runtime`; there can be one per runtime at a time.
    explicit MediaEvents(const Runtime& runtime);
    ~MediaEvents();
    MediaEvents(const MediaEvents&) = delete;
    MediaEvents& operator=(const MediaEvents&) = delete;

    /// The hub made for `runtime`, or null when there is none.
    static MediaEvents* of(const Runtime& runtime);

    Signal<AudioEvent> audio;
    Signal<AnimatorEvent> animator;

private:
    const Runtime& runtime_;
};

}  // namespace eng
