/*
 * Checks the mission briefing from level load to the start button. The statement text depends on
 * the level index and is there as soon as the level is open, the dialog follows after a delay in
 * game time, and starting the mission closes the dialog, moves the follow camera to the mission
 * view and shows the playing controls while the timer keeps counting.
 */
#include "game/opening/startmission_vorn17.h"

#include <gtest/gtest.h>

#include <string>

#include "opening_fixture.h"
#include "support/case_names.h"

namespace {

struct StatementCase {
    const char* name;
    int level;
    const char* statement;
};

class MissionStatement : public test::Opening, public ::testing::WithParamInterface<StatementCase> {};

TEST_P(MissionStatement, IsWrittenAtOnceAndTheDialogOpensTwoAndAHalfSecondsLater) {
    open(GetParam().level);
    EXPECT_EQ(briefing->statementtxt->text(), GetParam().statement);
    // 2.5 s is 150 frames at 60 a second; looking at 148 and 150 brackets the opening without
    // fixing the exact frame.
    step(148);
    EXPECT_FALSE(shown(dialogs->DialogMission));
    step(2);
    EXPECT_TRUE(shown(dialogs->DialogMission));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Levels, MissionStatement, ::testing::Values(
    StatementCase{"level 0", 0, "Plant the bomb on tank"},
    StatementCase{"level 1", 1, "Park Two Cars on Truck"},
    StatementCase{"level 2", 2, "Follow Arrow, Drive Truck to Destination"},
    StatementCase{"level 4", 4, "Park Two Cars on Parking Destination"},
    StatementCase{"level 6", 6, "Park Two Jeep on Truck"},
    StatementCase{"level 7", 7, "Follow Arrow, Drive Truck to Destination"},
    StatementCase{"level 9", 9, "Park Two Jeep on Parking Destination"},
    StatementCase{"level 11", 11, "Park Two Limo on Truck"},
    StatementCase{"level 12", 12, "Follow Arrow, Drive Truck to Destination"},
    StatementCase{"level 14", 14, "Park Two Limo on Parking Destination"},
    StatementCase{"level 15 keeps the label", 15, "as authored"},
    StatementCase{"level minus 1 keeps the label", -1, "as authored"}),
    test::caseNames());
// clang-format on

using MissionStart = test::Opening;

TEST_F(MissionStart, TheWaitHoldsWhileTheClockIsStopped) {
    open(3);
    step(60);
    runtime->clock().setTimeScale(0);
    step(300);
    EXPECT_FALSE(shown(dialogs->DialogMission));
    runtime->clock().setTimeScale(1);
    // 60 frames before the stop and 90 after it make the full 150; the 300 stopped frames in
    // between must not count.
    step(90);
    EXPECT_TRUE(shown(dialogs->DialogMission));
}

TEST_F(MissionStart, TheStartButtonHandsTheCameraToTheMissionViewAndShowsThePlay) {
    open(7);
    step(150);
    dialogs->ClearUI();
    briefing->StartMission();
    EXPECT_FALSE(shown(dialogs->DialogMission));
    EXPECT_EQ(follow->target.get(), missionView);
    EXPECT_FLOAT_EQ(follow->distance, 35);
    EXPECT_FLOAT_EQ(follow->height, 14);
    EXPECT_TRUE(shown(dialogs->btn_Paused));
    EXPECT_TRUE(shown(dialogs->GameControls));
    EXPECT_EQ(count("start"), 1);
    const float left = timer->timeToCompleteLevel;
    step(60);
    // Sixty frames take one second off the countdown, so the timer runs on after the start.
    EXPECT_NEAR(timer->timeToCompleteLevel, left - 1, 1e-3f);
}

}  // namespace
