#include "engine/media/spinner.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace eng {

void Spinner::update() { transform().rotate(axis * (degreesPerSecond * runtime().clock().deltaTime()), Space::Self); }

}  // namespace eng
