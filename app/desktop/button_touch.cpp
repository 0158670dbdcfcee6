#include "app/desktop/button_touch.h"

#include "engine/ui/button.h"

namespace app {

bool touchButton(eng::Button& button, ButtonTouch touch, WindowObserver* observer) {
    if (observer) observer->buttonTouched(button, touch);
    switch (touch) {
        case ButtonTouch::Down: return button.pointerDown();
        case ButtonTouch::Up: return button.pointerUp();
        case ButtonTouch::Click: return button.click();
    }
    return false;
}

}  // namespace app
