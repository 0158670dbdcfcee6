/*
 * Follows the level countdown from its label to its end. timerLabel() is tested alone as a
 * function of seconds; the other tests load a level through test::LevelHub, step frames and
 * compare the remaining time, the label, the flags and the dialogs. Pausing and winning must both
 * hold the countdown, and running out must report itself a single time.
 */
#include "game/level/time_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "level_hub.h"
#include "support/case_names.h"

namespace {

struct LabelCase {
    const char* name;
    float seconds;
    const char* label;
};

class TimerLabel : public ::testing::TestWithParam<LabelCase> {};

// Seconds are cut, not rounded, so 59.5 shows 00:59. The zero goes in front of the minutes
// whatever their length, which turns 600 s into 010:00, and a time just below zero shows 00:00.
TEST_P(TimerLabel, ShowsMinutesWithALeadingZeroAndTwoDigitSeconds) {
    EXPECT_EQ(game::timerLabel(GetParam().seconds), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Times, TimerLabel,
                         ::testing::Values(LabelCase{"at 400", 400, "06:40"}, LabelCase{"at 350", 350, "05:50"},
                                           LabelCase{"at 59.5", 59.5f, "00:59"}, LabelCase{"at 10.4", 10.4f, "00:10"},
                                           LabelCase{"at 9.9", 9.9f, "00:09"}, LabelCase{"at 9", 9, "00:09"},
                                           LabelCase{"run out", -0.004f, "00:00"},
                                           LabelCase{"600 gets three minute digits", 600, "010:00"}),
                         test::caseNames());

using LevelTimer = test::LevelHub;

TEST_F(LevelTimer, StartsFromTheLevelsLimitAndShowsTheTimeOfTheFrameStart) {
    load(2);
    EXPECT_EQ(timer->timeTM->text(), "05:50");
    EXPECT_FALSE(TimeController::isTimeOver);
    EXPECT_TRUE(timer->getComponent<eng::AudioSource>()->loop);
    // load() has already run one frame, so the 61 here make 62. The last one starts with 350 -
    // 61/60 = 348.98 s left, which shows as 05:48.
    step(61);
    EXPECT_EQ(timer->timeTM->text(), "05:48");
}

TEST_F(LevelTimer, TimesUpOpensOnceInTheFrameTheTimeFirstDropsBelowZero) {
    load(12);
    int frames = 0;
    // The cap of 2000 frames ends the loop if the countdown never falls; the frame count below
    // then fails.
    while (timer->timeToCompleteLevel >= 0 && frames < 2000) {
        EXPECT_FALSE(shown(dialogs->timesup)) << "frame " << frames;
        step();
        ++frames;
    }
    EXPECT_NEAR(frames, 20 * 60 + 1, 1);  // 20 s at 60 frames a second
    EXPECT_TRUE(shown(dialogs->timesup));
    EXPECT_TRUE(TimeController::isTimeOver);
    EXPECT_EQ(events(), (std::vector<std::string>{"level_started_GP_TimesUP_12"}));
    EXPECT_EQ(timer->timeTM->text(), "00:00");

    // Even with the clock and the countdown let go again, the time stays run out and nothing repeats.
    runtime->clock().setTimeScale(1);
    TimeController::isGamePaused = false;
    const float left = timer->timeToCompleteLevel;
    step(120);
    EXPECT_EQ(timer->timeToCompleteLevel, left);
    EXPECT_EQ(events().size(), 1u);
    EXPECT_EQ(count("level_fail"), 1);
}

TEST_F(LevelTimer, AWonLevelNeverTimesOut) {
    load(12);
    // Leaves about one second of the 20, so the 120 frames after the win would run the time out if
    // it still counted.
    step(19 * 60);
    dialogs->Dia_Success();
    runtime->clock().setTimeScale(1);  // even if something set the clock going again
    step(120);
    EXPECT_FALSE(TimeController::isTimeOver);
    EXPECT_FALSE(shown(dialogs->timesup));
    EXPECT_EQ(events(), (std::vector<std::string>{"level_started_GP_Success_12"}));
}

TEST_F(LevelTimer, ThePauseButtonHoldsTheCountdownAndHidesTheInterface) {
    load(0);
    step(10);
    const float left = timer->timeToCompleteLevel;
    timer->Pasue();
    EXPECT_TRUE(TimeController::isGamePaused);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(shown(dialogs->paused));
    for (auto* part : {&dialogs->btn_Paused, &dialogs->timebg, &dialogs->GameControls, &dialogs->rcccanvas})
        EXPECT_FALSE(shown(*part));
    step(100);
    EXPECT_EQ(timer->timeToCompleteLevel, left);
}

// Indexes 13 and 99 take the 20 s of index 12, and minus 1 takes the 400 s of index 0.
TEST_F(LevelTimer, AnIndexOutsideTheTableIsLoggedAndPlaysWithTheNearestLimit) {
    for (auto [level, limit] : {std::pair{13, 20.0f}, {99, 20.0f}, {-1, 400.0f}}) {
        load(level);
        EXPECT_TRUE(log->contains("TimeController: level index " + std::to_string(level) +
                                  " has no time limit (the table holds 0 to 12); the level gets the limit of index " +
                                  (level < 0 ? "0" : "12")));
        // One frame has already been counted by the end of load(), hence the 1/60 s less.
        EXPECT_NEAR(timer->timeToCompleteLevel, limit - 1.0f / 60, 1e-3f);
    }
}

TEST_F(LevelTimer, SwitchedOffItNeitherCountsNorDraws) {
    // The second argument leaves the timer switched off. Had the 30 frames counted, the first
    // label would read 05:49, not 05:50.
    load(2, false);
    step(30);
    EXPECT_EQ(timer->timeTM->text(), "");
    timer->setEnabled(true);
    step();
    EXPECT_EQ(timer->timeTM->text(), "05:50");
}

}  // namespace
