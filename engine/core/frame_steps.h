#pragma once

#include <type_traits>

namespace eng {

class Component;

/// The per-frame callbacks a component type overrides, so the frame walks only the components that
/// have something to do in each step.
struct FrameSteps {
    bool update = true;
    bool lateUpdate = true;
};

namespace detail {

// Derives from T so that protected overrides can be named. `&Probe::update` has the type of a pointer
// to the member of the class that declared it: Component's own empty one means T left it alone. A name
// T declared private cannot be named from here, and only an override can be declared in T.
template <class T>
struct FrameStepProbe : T {
    static constexpr FrameSteps steps() {
        FrameSteps steps;
        if constexpr (requires { &FrameStepProbe::update; })
            steps.update = !std::is_same_v<decltype(&FrameStepProbe::update), void (Component::*)()>;
        if constexpr (requires { &FrameStepProbe::lateUpdate; })
            steps.lateUpdate = !std::is_same_v<decltype(&FrameStepProbe::lateUpdate), void (Component::*)()>;
        return steps;
    }
};

}  // namespace detail

/// What T overrides, worked out by the compiler; a final type cannot be probed and is walked in every step.
template <class T>
constexpr FrameSteps frameStepsOf() {
    if constexpr (std::is_final_v<T>)
        return {};
    else
        return detail::FrameStepProbe<T>::steps();
}

}  // namespace eng
