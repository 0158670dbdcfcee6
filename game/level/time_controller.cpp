#include "game/level/time_controller.h"

#include "engine/core/static_state.h"

bool TimeController::isTimeOver = false;
bool TimeController::isGamePaused = false;

namespace {

[[maybe_unused]] const bool registered = (eng::registerStaticReset([] {
                                              TimeController::isTimeOver = false;
                                              TimeController::isGamePaused = false;
                                          }),
                                          true);

}  // namespace
