#include "engine/media/animator.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace eng {

void Animator::setBool(std::string_view name, bool value) {
    set(name, AnimatorParameterKind::Bool, value ? 1 : 0, false);
}
bool Animator::getBool(std::string_view name) const { return get(name, AnimatorParameterKind::Bool) != 0; }

void Animator::setFloat(std::string_view name, float value) { set(name, AnimatorParameterKind::Float, value, false); }
float Animator::getFloat(std::string_view name) const {
    return static_cast<float>(get(name, AnimatorParameterKind::Float));
}

void Animator::setInteger(std::string_view name, int value) { set(name, AnimatorParameterKind::Int, value, false); }
int Animator::getInteger(std::string_view name) const {
    return static_cast<int>(get(name, AnimatorParameterKind::Int));
}

void Animator::setTrigger(std::string_view name) { set(name, AnimatorParameterKind::Trigger, 1, true); }
void Animator::resetTrigger(std::string_view name) { set(name, AnimatorParameterKind::Trigger, 0, false); }
bool Animator::isTriggerSet(std::string_view name) const { return get(name, AnimatorParameterKind::Trigger) != 0; }

void Animator::set(std::string_view name, AnimatorParameterKind kind, double value, bool reportAlways) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        // A parameter never set reads as 0, so creating it at 0 is no change to report.
        it = parameters_.emplace(std::string(name), Parameter{kind, 0}).first;
    } else if (it->second.kind != kind) {
        refuseKind(name, it->second.kind, kind);
        return;
    }
    if (it->second.value == value && !reportAlways) return;
    it->second.value = value;
    if (MediaEvents* events = MediaEvents::of(runtime()))
        events->animator.emit(AnimatorEvent{object().name(), std::string(name), kind, value});
}

double Animator::get(std::string_view name, AnimatorParameterKind kind) const {
    const auto it = parameters_.find(name);
    if (it == parameters_.end()) return 0;
    if (it->second.kind != kind) {
        refuseKind(name, it->second.kind, kind);
        return 0;
    }
    return it->second.value;
}

void Animator::refuseKind(std::string_view name, AnimatorParameterKind has, AnimatorParameterKind asked) const {
    runtime().log().warning("Animator on '" + object().name() + "': parameter '" + std::string(name) + "' is a " +
                            std::string(animatorParameterKindName(has)) + ", refused as " +
                            std::string(animatorParameterKindName(asked)));
}

}  // namespace eng
