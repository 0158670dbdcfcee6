/*
 * Checks that eng::resetStatics() puts the shared level index and both timer flags back to their
 * starting values, and that the driver's hooks work on that same index.
 */
#include <gtest/gtest.h>

#include "engine/core/static_state.h"
#include "game/level/global_scripts.h"
#include "game/level/time_controller.h"

namespace {

TEST(SharedLevelState, ANewRunStartsAtLevelIndexZeroWithTheTimerFlagsClear) {
    GlobalScripts::CurrLevelIndex = 7;
    TimeController::isTimeOver = true;
    TimeController::isGamePaused = true;
    eng::resetStatics();
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 0);
    EXPECT_FALSE(TimeController::isTimeOver);
    EXPECT_FALSE(TimeController::isGamePaused);
}

TEST(SharedLevelState, TheDriversHooksReadAndWriteTheLevelIndex) {
    game::setCurrentLevelIndex(5);
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 5);
    GlobalScripts::CurrLevelIndex = 10;
    EXPECT_EQ(game::currentLevelIndex(), 10);
    // Puts the index back, so a later test does not start from 10.
    eng::resetStatics();
}

}  // namespace
