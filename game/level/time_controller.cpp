#include "game/level/time_controller.h"

#include "engine/core/static_state.h"

bool TimeController::isTimeOver = false;
bool TimeController::isGamePaused = false;

namespace {

const eng::StaticReset reset([] {
    TimeController::isTimeOver = false;
    TimeController::isGamePaused = false;
});

}  // namespace
