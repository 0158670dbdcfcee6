#pragma once

#include "app/session/window_observer.h"

namespace app {

/// Gives `button` the touch, telling `observer` (if any) first. Returns what the button's call returns.
bool touchButton(eng::Button& button, ButtonTouch touch, WindowObserver* observer);

}  // namespace app
