#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/signal.h"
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
/// One per run, as a service of the runtime (`runtime.services().emplace<MediaEvents>()`); components
/// find it with `MediaEvents::of`. A runtime without one plays silently and reports nothing.
class MediaEvents {
public:
    /// The run's hub, or null when there is none.
    static MediaEvents* of(const Runtime& runtime);

    Signal<AudioEvent> audio;
    Signal<AnimatorEvent> animator;
};

}  // namespace eng
