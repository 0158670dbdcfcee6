#include "engine/media/media_events.h"

#include <cassert>
#include <unordered_map>

namespace eng {
namespace {

// Keyed by runtime, so several runtimes (one per test) never share observers. Main thread only, like
// everything the runtime drives.
std::unordered_map<const Runtime*, MediaEvents*>& hubs() {
    static std::unordered_map<const Runtime*, MediaEvents*> registered;
    return registered;
}

}  // namespace

std::string_view audioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play:
            return "play";
        case AudioEventKind::PlayOneShot:
            return "oneshot";
        case AudioEventKind::Stop:
            return "stop";
    }
    return "?";
}

std::string_view animatorParameterKindName(AnimatorParameterKind kind) {
    switch (kind) {
        case AnimatorParameterKind::Bool:
            return "bool";
        case AnimatorParameterKind::Float:
            return "float";
        case AnimatorParameterKind::Int:
            return "int";
        case AnimatorParameterKind::Trigger:
            return "trigger";
    }
    return "?";
}

MediaEvents::MediaEvents(const Runtime& runtime) : runtime_(runtime) {
    [[maybe_unused]] const bool added = hubs().emplace(&runtime, this).second;
    assert(added && "one MediaEvents per runtime: connect to the existing one (MediaEvents::of)");
}

MediaEvents::~MediaEvents() {
    if (const auto it = hubs().find(&runtime_); it != hubs().end() && it->second == this) hubs().erase(it);
}

MediaEvents* MediaEvents::of(const Runtime& runtime) {
    const auto it = hubs().find(&runtime);
    return it == hubs().end() ? nullptr : it->second;
}

}  // namespace eng
