/*
 * Opens the mission-group selection on buttons built by the test and checks how the stored
 * LevelOpen count becomes open buttons, then what the screen's own buttons report and load. The
 * count is stored before openGroups(), because the screen works from it while it opens. Reports,
 * clicks and the loading panel show at once, but a scene change needs a step.
 */
#include "game/menus/level_selection_vorn17.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/device/prefs.h"
#include "menu_runtime.h"
#include "support/case_names.h"

namespace {

using Strings = std::vector<std::string>;

// The mission-group selection at its build index with `buttons` locked group buttons and its hidden
// loading panel.
class GroupSelection : public test::MenuRuntime {
protected:
    LevelSelection_Vorn17* openGroups(int buttons = 2) {
        return open<LevelSelection_Vorn17>(kGroups, [buttons](eng::Scene& s, LevelSelection_Vorn17& screen) {
            // The buttons start locked, so each open one is the screen's own doing.
            for (int i = 0; i < buttons; ++i)
                screen.levelsContent.push_back(lockedButton(s, "group" + std::to_string(i + 1)));
            screen.loading = s.createObject("loading");
            screen.loading->setActive(false);
        });
    }
    static int openCount(const LevelSelection_Vorn17& screen) {
        int n = 0;
        for (eng::Object* entry : screen.levelsContent) n += isOpen(entry) ? 1 : 0;
        return n;
    }
};

// An empty stored value leaves the key unwritten. The stored count and the open buttons differ
// when buttons run out: 3 opens two of two buttons but three of three.
struct OpenCase {
    const char* name;
    std::optional<int> stored;
    int buttons;
    int storedAfter;
    int open;
};

class GroupsOpened : public GroupSelection, public ::testing::WithParamInterface<OpenCase> {};

// The count is held between 1 and 3 and written back, so minus 2 becomes 1 and 7 becomes 3.
TEST_P(GroupsOpened, TheStoredCountIsNormalisedAndOpensThatManyButtons) {
    const OpenCase& c = GetParam();
    if (c.stored) prefs().setInt("LevelOpen", *c.stored);
    // Cleared before opening, so the two expected lines are the only ones.
    log->clear();
    LevelSelection_Vorn17* screen = openGroups(c.buttons);
    step();
    EXPECT_EQ(prefs().getInt("LevelOpen"), c.storedAfter);
    EXPECT_EQ(screen->levelOpen, c.storedAfter);
    EXPECT_EQ(openCount(*screen), c.open);
    // The first line carries the value as found and the second the corrected one: for 7,
    // "Levlssss7" and then "3".
    EXPECT_EQ(log->texts(),
              (Strings{"Levlssss" + std::to_string(c.stored.value_or(0)), std::to_string(c.storedAfter)}));
}

INSTANTIATE_TEST_SUITE_P(LevelOpen, GroupsOpened,
                         ::testing::Values(OpenCase{"fresh install", std::nullopt, 2, 1, 1},
                                           OpenCase{"minus 2", -2, 2, 1, 1}, OpenCase{"group one", 1, 2, 1, 1},
                                           OpenCase{"both groups", 2, 2, 2, 2}, OpenCase{"both finished", 3, 2, 3, 2},
                                           OpenCase{"both finished with a third button", 3, 3, 3, 3},
                                           OpenCase{"7 stored back as 3", 7, 2, 3, 2}),
                         test::caseNames());

TEST_F(GroupSelection, AGroupButtonReportsItsSceneShowsTheLoadingPanelAndLoadsThatScene) {
    prefs().setInt("LevelOpen", 2);
    LevelSelection_Vorn17* screen = openGroups();
    screen->ChangeScene(kSceneNames[kGroupTwo]);
    EXPECT_EQ(events(), Strings{std::string("level_started_Mission_") + kSceneNames[kGroupTwo]});
    EXPECT_TRUE(screen->loading->activeSelf());
    EXPECT_EQ(clickCount(), 1);
    // Everything above is checked before this frame, so the player sees the loading panel before
    // the scene changes.
    step();
    EXPECT_EQ(activeIndex(), kGroupTwo);
}

// The target is worked out from the build order, so moving this scene in the list also moves where
// Back leads.
TEST_F(GroupSelection, BackReportsAndLoadsTheSceneOneBuildIndexLower) {
    openGroups()->OnBtnBack();
    EXPECT_EQ(events(), Strings{"level_started_Mission_Back_"});
    EXPECT_EQ(clickCount(), 1);
    step();
    EXPECT_EQ(activeIndex(), kGroups - 1);
}

TEST_F(GroupSelection, OpensAtNormalSpeed) {
    // A stopped clock, as a paused level leaves it, must run again as soon as the screen is open.
    runtime->clock().setTimeScale(0);
    openGroups();
    EXPECT_EQ(runtime->clock().timeScale(), 1);
}

}  // namespace
