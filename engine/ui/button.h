#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_event.h"

namespace eng {

/// A pressable UI element. The input (a tap in the window, the headless driver's tap by object name)
/// calls `pointerDown`, `pointerUp` and then, when the pointer was released on the button, `click`.
///
/// A button that is not `interactable` (a locked level) ignores clicks; one on an inactive object or
/// switched off receives nothing at all. The pointer handlers stand for press-and-hold controls (pedals,
/// a fire button) and run whether or not the button is interactable, which only governs clicks.
class Button : public Component {
public:
    bool interactable = true;

    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    /// Runs the click handlers in order. Returns false, running none, when the button is not
    /// interactable or not active and enabled.
    bool click();
    /// Runs the pointer-down handlers; false, running none, when not active and enabled.
    bool pointerDown();
    /// Runs the pointer-up handlers; false, running none, when not active and enabled.
    bool pointerUp();

    void remapReferences(ReferenceRemap& remap) override;
};

}  // namespace eng
