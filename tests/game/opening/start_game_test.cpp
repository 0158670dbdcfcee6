/*
 * Opens a level with the opener in place and checks what the opener leaves behind: the follow
 * camera on the opening view, the timer running, the pause button shown and the opener's own
 * object switched off. Calling its skip step again must restore the view without restarting the
 * timer.
 */
#include "game/opening/start_game.h"

#include <gtest/gtest.h>

#include "opening_fixture.h"

namespace {

using LevelOpener = test::Opening;

TEST_F(LevelOpener, TheFirstFrameShowsTheOpeningViewTheRunningTimeAndThePauseButton) {
    open(2);
    EXPECT_TRUE(follow->enabled());
    EXPECT_EQ(follow->target.get(), openingView);
    EXPECT_FLOAT_EQ(follow->distance, 27.5f);
    EXPECT_FLOAT_EQ(follow->height, 10);
    EXPECT_TRUE(timer->isActiveAndEnabled());
    EXPECT_EQ(timer->timeTM->text(), "05:50");
    // 350 s reads as 05:50; being below it shows the countdown has begun.
    EXPECT_LT(timer->timeToCompleteLevel, 350);
    EXPECT_TRUE(shown(dialogs->btn_Paused));
    EXPECT_TRUE(shown(dialogs->timebg));
    EXPECT_FALSE(opener->object().activeSelf());
}

TEST_F(LevelOpener, TheSkipStepAgainChangesNothingButTheView) {
    open(0);
    step(30);
    const float left = timer->timeToCompleteLevel;
    follow->CameraSwitch(missionView, 3, 1);
    opener->object().setActive(true);
    opener->stopstartanim();
    EXPECT_EQ(follow->target.get(), openingView);
    EXPECT_EQ(timer->timeToCompleteLevel, left);  // its start-up ran once, with the scene
    EXPECT_FALSE(opener->object().activeSelf());
}

}  // namespace
