#include "engine/media/media_events.h"

#include "engine/core/runtime.h"

namespace eng {

std::string_view audioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play: return "play";
        case AudioEventKind::PlayOneShot: return "oneshot";
        case AudioEventKind::Stop: return "stop";
    }
    return "?";
}

std::string_view animatorParameterKindName(AnimatorParameterKind kind) {
    switch (kind) {
        case AnimatorParameterKind::Bool: return "bool";
        case AnimatorParameterKind::Float: return "float";
        case AnimatorParameterKind::Int: return "int";
        case AnimatorParameterKind::Trigger: return "trigger";
    }
    return "?";
}

MediaEvents* MediaEvents::of(const Runtime& runtime) { return runtime.services().find<MediaEvents>(); }

}  // namespace eng
