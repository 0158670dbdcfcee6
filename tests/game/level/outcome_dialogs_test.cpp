/*
 * Brings a loaded level to its endings by calling the dialog handlers directly, then checks what
 * they leave behind: stored progress, report events, log lines, the clock, the pause flag and the
 * interface parts on show. Everything runs on test::LevelHub: load() puts a level index into play,
 * the test stores the progress it needs, a handler is called, and step() runs frames where a
 * result takes time. Progress rules and the choice of the next scene are tables of cases, while
 * single endings, pausing and the offers have tests of their own. Values must be stored before the
 * handler call, since the handlers act at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_hub.h"
#include "support/case_names.h"

namespace {

using Strings = std::vector<std::string>;

// The stored progress before and after a level is won.
struct Progress {
    // Each field holds the value of one preference key, and 0 also stands for a key that was never
    // written.
    int tank1 = 0, tank2 = 0, levelOpen = 0;
    // Lets one EXPECT_EQ compare all three values, so a win that touches the wrong key fails as
    // well.
    bool operator==(const Progress&) const = default;
};

// One win: the level index played, what is stored just before it, and what must be stored just
// after.
struct ProgressCase {
    const char* name;
    int level;
    Progress before;
    Progress after;
};

class ProgressRule : public test::LevelHub, public ::testing::WithParamInterface<ProgressCase> {};

// Inside a group a win raises the count only if the level is the last open one. Level 2 turns
// Tank1 3 into 4 but leaves 4 alone; level 5 counts in Tank2 and turns 1 into 2. The last level of
// a group also lifts LevelOpen, to 2 after level 4 and 3 after level 9, without ever lowering a
// higher value. That lift happens even when the count stays: level 4 with Tank1 3 keeps 3 and
// still stores LevelOpen 2.
TEST_P(ProgressRule, AWinOpensOnlyWhatTheLastOpenLevelOfItsGroupOpens) {
    const ProgressCase& c = GetParam();
    load(c.level);
    // Zeros are not written, so the fresh install case meets keys that are really absent. The
    // values go in after load(), so the win has to work from what is stored at that moment.
    if (c.before.tank1) prefs().setInt("Tank1", c.before.tank1);
    if (c.before.tank2) prefs().setInt("Tank2", c.before.tank2);
    if (c.before.levelOpen) prefs().setInt("LevelOpen", c.before.levelOpen);
    dialogs->Dia_Success();
    EXPECT_EQ((Progress{stored("Tank1"), stored("Tank2"), stored("LevelOpen")}), c.after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Wins, ProgressRule, ::testing::Values(
    ProgressCase{"level 0 on a fresh install, nothing stored", 0, {0, 0, 0}, {0, 0, 0}},
    ProgressCase{"level 0 last open opens level 1", 0, {1, 0, 1}, {2, 0, 1}},
    ProgressCase{"level 2 last open opens level 3", 2, {3, 0, 1}, {4, 0, 1}},
    ProgressCase{"level 2 won again leaves 4", 2, {4, 0, 1}, {4, 0, 1}},
    ProgressCase{"level 3 not the last open changes nothing", 3, {2, 0, 1}, {2, 0, 1}},
    ProgressCase{"level 4 stores 6 and opens group two", 4, {5, 0, 1}, {6, 0, 2}},
    ProgressCase{"level 4 with four open", 4, {4, 0, 1}, {6, 0, 2}},
    ProgressCase{"level 4 with three open still opens group two", 4, {3, 0, 1}, {3, 0, 2}},
    ProgressCase{"level 4 keeps LevelOpen 3", 4, {5, 0, 3}, {6, 0, 3}},
    ProgressCase{"level 5 last open opens level 6", 5, {6, 1, 2}, {6, 2, 2}},
    ProgressCase{"level 8 last open opens level 9", 8, {6, 4, 2}, {6, 5, 2}},
    ProgressCase{"level 6 not the last open", 6, {6, 1, 2}, {6, 1, 2}},
    ProgressCase{"level 9 stores 6 and finishes both groups", 9, {6, 5, 2}, {6, 6, 3}},
    ProgressCase{"level 9 keeps LevelOpen 4", 9, {6, 5, 4}, {6, 6, 4}},
    ProgressCase{"level 9 with three open still finishes", 9, {6, 3, 2}, {6, 3, 3}},
    ProgressCase{"level 10 changes nothing", 10, {6, 6, 3}, {6, 6, 3}},
    ProgressCase{"level minus 1 changes nothing", -1, {1, 1, 1}, {1, 1, 1}}),
    test::caseNames());
// clang-format on

using OutcomeDialogs = test::LevelHub;

// Level 4 is used because it ends its group, which makes LevelOpen go from 1 to 2 and show up in
// the before and after lines.
TEST_F(OutcomeDialogs, ASuccessStopsTheClockShowsItsDialogAndWritesItsLinesInOrder) {
    load(4);
    prefs().setInt("Tank1", 5);
    prefs().setInt("Tank2", 3);
    prefs().setInt("LevelOpen", 1);
    prefs().setInt("Cash", 70);
    // Drops the lines written while loading, so the exact list below covers the win alone.
    log->clear();
    dialogs->Dia_Success();
    // Labels and values are joined without a separator: "Tank23" is Tank2 with its stored 3, and
    // the closing "70" is the stored Cash.
    EXPECT_EQ(log->texts(), (Strings{"misionsucess", "Tank23", "CurrLevelIndex4", "level  GP_Success",
                                     "Analytics: level_startedGP_Success_4", "Analytics: logLevelStarted:GP_Success:4",
                                     "levelopen1", "levelopenbefore1", "levelopenafter2", "70"}));
    EXPECT_EQ(events(), (Strings{"level_started_GP_Success_4"}));
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(TimeController::isGamePaused);
    EXPECT_TRUE(shown(dialogs->success));
    // These four parts make way for the success dialog; a failure treats rcccanvas differently.
    for (auto* part : {&dialogs->btn_Paused, &dialogs->timebg, &dialogs->GameControls, &dialogs->rcccanvas})
        EXPECT_FALSE(shown(*part));
    EXPECT_EQ(count("level_complete"), 1);
}

// The first outcome locks out later ones. The repeated calls still write their opening log lines
// but send no event and open no dialog.
TEST_F(OutcomeDialogs, OnlyTheFirstOutcomeCountsButEveryReportIsLogged) {
    load(1);
    prefs().setInt("Tank1", 2);
    dialogs->Dia_Success();
    log->clear();
    dialogs->Dia_Success();
    dialogs->Dia_Failed();
    // The second success gets as far as its first three lines and the failure as far as one.
    // "Tank20" is Tank2 read as 0, because this test never stores it.
    EXPECT_EQ(log->texts(), (Strings{"misionsucess", "Tank20", "CurrLevelIndex1", "misionfail"}));
    EXPECT_EQ(events(), (Strings{"level_started_GP_Success_1"}));
    EXPECT_FALSE(shown(dialogs->failed));
    // Level 1 raised Tank1 from 2 to 3. A repeat would leave 3 in any case, since 2 is no longer
    // stored, so it is the single event above that proves the repeat was ignored.
    EXPECT_EQ(stored("Tank1"), 3);
    EXPECT_EQ(count("level_fail"), 0);
}

// Differs from a success in one visible part: rcccanvas stays on, while the pause button, the time
// background and the controls go.
TEST_F(OutcomeDialogs, AFailureStopsTheClockAndKeepsTheVehicleCanvasAsItWas) {
    load(6);
    dialogs->Dia_Failed();
    EXPECT_EQ(events(), (Strings{"level_started_GP_Fail_6"}));
    EXPECT_TRUE(shown(dialogs->failed));
    EXPECT_TRUE(shown(dialogs->rcccanvas));
    EXPECT_FALSE(shown(dialogs->btn_Paused));
    EXPECT_FALSE(shown(dialogs->timebg));
    EXPECT_FALSE(shown(dialogs->GameControls));
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(count("level_fail"), 1);
}

// Running out of time does not use up the level's one outcome, so a win reported afterwards still
// sends its event and raises Tank1 from 1 to 2.
TEST_F(OutcomeDialogs, ASuccessAfterTimesUpStillCounts) {
    load(0);
    prefs().setInt("Tank1", 1);
    dialogs->Dia_TimesUp();
    EXPECT_TRUE(shown(dialogs->timesup));
    EXPECT_EQ(timeScale(), 0);
    dialogs->Dia_Success();
    EXPECT_EQ(events(), (Strings{"level_started_GP_TimesUP_0", "level_started_GP_Success_0"}));
    EXPECT_EQ(stored("Tank1"), 2);
}

// Only the pause flag holds the countdown here. The time scale stays 1, so game time goes on
// behind the dialog, and no event is sent.
TEST_F(OutcomeDialogs, GameOverHoldsTheTimerButLeavesTheClockRunning) {
    load(2);
    dialogs->Dia_GameOver();
    EXPECT_TRUE(shown(dialogs->gameover));
    EXPECT_TRUE(TimeController::isGamePaused);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(shown(dialogs->GameControls));
}

// Resuming sends its own event and then the pause event once more, so a single pause and resume
// make three events and three clicks.
TEST_F(OutcomeDialogs, PauseAndResumeSendTheirEventsInOrderAndClickThreeTimes) {
    load(3);
    step(30);
    // Read before the pause and compared for exact equality after 60 paused frames, so even one
    // counted frame would fail.
    const float left = timer->timeToCompleteLevel;
    timer->Pasue();
    step(60);
    EXPECT_TRUE(shown(dialogs->paused));
    EXPECT_FALSE(shown(dialogs->btn_Paused));
    EXPECT_EQ(timer->timeToCompleteLevel, left);
    dialogs->Btn_Resume();
    EXPECT_EQ(events(), (Strings{"level_started_GP_Pause_3", "level_started_GP_Resume_", "level_started_GP_Pause_3"}));
    EXPECT_EQ(count("click"), 3);
    EXPECT_FALSE(shown(dialogs->paused));
    EXPECT_TRUE(shown(dialogs->btn_Paused));
    EXPECT_TRUE(shown(dialogs->GameControls));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(TimeController::isGamePaused);
    EXPECT_EQ(count("music"), 1);  // restarted from its beginning
    step(1);
    EXPECT_LT(timer->timeToCompleteLevel, left);
    // One frame takes 1/60 s, about 0.017, so a loss below 0.02 means that exactly one frame was
    // counted; two would take 0.033.
    EXPECT_GT(timer->timeToCompleteLevel, left - 0.02f);
}

TEST_F(OutcomeDialogs, TheRecordedTimeCountsWholeSecondsOfUnpausedPlay) {
    load(0);
    step(150);  // 2.5 s
    timer->Pasue();
    step(120);
    dialogs->Btn_Resume();
    step(40);
    // The unpaused frames are 150 + 40 = 190, or 3.17 s, shown as 3. Counting the 120 paused
    // frames too would give 5.
    EXPECT_EQ(dialogs->finalTime->text(), "Time recorded: 3 Sec");
    dialogs->Dia_Success();
    // The win stopped the clock, so two more seconds of frames must not change the recorded time.
    step(120);
    EXPECT_EQ(dialogs->finalTime->text(), "Time recorded: 3 Sec");
}

// One press of Next after winning the given level.
struct NextCase {
    const char* name;
    int level;
    // The build index loaded next; -1 when nothing loads.
    int loads;
};

class NextButton : public test::LevelHub, public ::testing::WithParamInterface<NextCase> {};

// Levels 4 and 9 end their groups and expect build index 2, the other levels of a group expect 3,
// and 10 and minus 2 expect no load.
TEST_P(NextButton, GoesOnInTheGroupOrBackToTheGroupSelection) {
    const NextCase& c = GetParam();
    load(c.level);
    dialogs->Dia_Success();
    dialogs->Btn_Next();
    // The index moves up even when nothing is loaded: 10 becomes 11 and minus 2 becomes minus 1.
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, c.level + 1);
    EXPECT_EQ(events().back(), "level_started_GP_Success_Next_");
    // A requested scene only becomes the active one when a frame runs, so the index is read after
    // a step.
    step();
    const int now = runtime->scenes().activeSceneIndex();
    // Without a load the player stays in the gameplay scene with the success dialog open, and the
    // "value is" line must be missing too.
    if (c.loads < 0) {
        EXPECT_EQ(now, kGameplayIndex);
        EXPECT_TRUE(shown(dialogs->success));
        EXPECT_FALSE(log->contains("value is: " + std::to_string(c.level + 1)));
    } else {
        EXPECT_EQ(now, c.loads);
        EXPECT_TRUE(log->contains("value is: " + std::to_string(c.level + 1)));
        if (c.loads == kGameplayIndex) {
            EXPECT_EQ(timeScale(), 1);  // the reloaded level runs again
        }
    }
}

// The first, the last but one and the last level of each group, followed by an index beyond each
// end.
INSTANTIATE_TEST_SUITE_P(Levels, NextButton,
                         ::testing::Values(NextCase{"after 0", 0, 3}, NextCase{"after 3", 3, 3},
                                           NextCase{"after 4", 4, 2}, NextCase{"after 5", 5, 3},
                                           NextCase{"after 8", 8, 3}, NextCase{"after 9", 9, 2},
                                           NextCase{"after 10", 10, -1}, NextCase{"after minus 2", -2, -1}),
                         test::caseNames());

// Restart lets the clock run again at once, before the frame that reloads the scene. The event
// list runs on across that reload, so all three presses are found in it at the end.
TEST_F(OutcomeDialogs, RestartReloadsTheLevelAndHomeAsksForTheMainMenu) {
    load(2);
    timer->Pasue();
    dialogs->Btn_Restart();
    EXPECT_EQ(timeScale(), 1);
    step();
    EXPECT_EQ(runtime->scenes().activeSceneIndex(), kGameplayIndex);
    EXPECT_FALSE(dialogs->diaCalled);
    dialogs->Btn_Main();
    step();
    EXPECT_EQ(runtime->scenes().activeSceneIndex(), 1);
    EXPECT_EQ(events(),
              (Strings{"level_started_GP_Pause_2", "level_started_GP_Pause_Restart_", "level_started_GP_Pause_Home_"}));
}

// Closing the health offer ends the level as a failure with its event, whereas closing the nitro
// offer returns to play and reports a resume.
TEST_F(OutcomeDialogs, TheOffersCloseIntoAFailureOrBackIntoPlay) {
    load(1);
    dialogs->DiagetHealth->setActive(true);
    dialogs->cross();
    EXPECT_FALSE(shown(dialogs->DiagetHealth));
    EXPECT_TRUE(shown(dialogs->failed));
    EXPECT_EQ(events(), (Strings{"level_started_GP_Fail_1"}));

    // Loading again starts with an empty event list, so the failure above does not appear in the
    // expectation below.
    load(1);
    dialogs->ClearUI();
    dialogs->GetMoreNitros->setActive(true);
    dialogs->Nitrocross();
    EXPECT_FALSE(shown(dialogs->GetMoreNitros));
    for (auto* part : {&dialogs->btn_Paused, &dialogs->timebg, &dialogs->GameControls, &dialogs->zoomSprite})
        EXPECT_TRUE(shown(*part));
    EXPECT_EQ(events(), (Strings{"level_started_GP_Resume_"}));
    EXPECT_EQ(count("click"), 2);
    EXPECT_EQ(timeScale(), 1);
}

// The panel is switched on by hand, so that finding it hidden afterwards is the work of
// PlayGame().
TEST_F(OutcomeDialogs, TheDirectionPanelGivesWayToTheMissionDialog) {
    load(0);
    dialogs->DirectionPanal->setActive(true);
    dialogs->PlayGame();
    EXPECT_FALSE(shown(dialogs->DirectionPanal));
    EXPECT_TRUE(shown(dialogs->DialogMission));
}

}  // namespace
