#include "engine/ui/button.h"

namespace eng {

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.invoke();
    return true;
}

bool Button::pointerDown() {
    if (!isActiveAndEnabled()) return false;
    onPointerDown.invoke();
    return true;
}

bool Button::pointerUp() {
    if (!isActiveAndEnabled()) return false;
    onPointerUp.invoke();
    return true;
}

void Button::remapReferences(ReferenceRemap& remap) {
    onClick.remapReferences(remap);
    onPointerDown.remapReferences(remap);
    onPointerUp.remapReferences(remap);
}

}  // namespace eng
