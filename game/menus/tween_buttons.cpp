/*
 * Hands the object's whole slide to the tween library at start.
 */
#include "game/menus/tween_buttons.h"

#include "platform/tween/tween.h"

namespace {

constexpr float kSlideSeconds = 0.5f;

}  // namespace

void tweenButtons::start() { plat::tweenLocalAxis(object(), checkAxis, position, kSlideSeconds, delay); }
