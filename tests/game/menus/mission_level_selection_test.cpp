#include "game/menus/mission_level_selection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/device/prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/level/global_scripts.h"
#include "game/menus/mission_one_selection_vorn17.h"
#include "game/menus/mission_two_selection_vorn17.h"
#include "menu_runtime.h"
#include "support/case_names.h"

namespace {

using Strings = std::vector<std::string>;

enum class Group { One, Two };

const char* groupName(Group group) { return group == Group::One ? "group one" : "group two"; }

// A group's level selection with six locked level buttons and the hidden loading panel holding the bar
// (range 0 to 1) and its percentage, `loadCheck` off unless asked for. Opened at the group's own build
// index unless told another.
class LevelSelection : public test::MenuRuntime {
protected:
    // `wire` takes the base type, so both concrete screens share it through the generic lambdas.
    // Those lambdas capture by reference, which holds because open() clears the scene's builder
    // before it returns.
    game::MissionLevelSelection* openGroup(Group group, bool loadCheck = false, std::optional<int> index = {}) {
        const auto wire = [loadCheck](eng::Scene& s, game::MissionLevelSelection& screen) {
            // Entries are pushed in level order, so `levelsContent[5]` is the sixth button.
            for (int i = 0; i < 6; ++i)
                screen.levelsContent.push_back(lockedButton(s, "OnBtnLevel" + std::to_string(i + 1)));
            screen.loading = s.createObject("loading");
            // Hidden first, so that a panel found active after a press was shown by that press.
            screen.loading->setActive(false);
            screen.loadingSlider = s.createObject("loadingSlider", screen.loading)->addComponent<eng::Slider>();
            screen.loadingText = s.createObject("loadingText", screen.loading)->addComponent<eng::Text>();
            screen.loadCheck = loadCheck;
        };
        if (group == Group::One)
            return open<MissionOneSelection_Vorn17>(index.value_or(kGroupOne),
                                                    [&](eng::Scene& s, auto& screen) { wire(s, screen); });
        return open<MissionTwoSelection_Vorn17>(index.value_or(kGroupTwo),
                                                [&](eng::Scene& s, auto& screen) { wire(s, screen); });
    }
    // Counts through isOpen(), which also expects the lock and the button to agree, so a half-open
    // entry fails the test even when the total is right.
    static int openCount(const game::MissionLevelSelection& screen) {
        int n = 0;
        for (eng::Object* entry : screen.levelsContent) n += isOpen(entry) ? 1 : 0;
        return n;
    }
    // The preference key that holds the group's count of open levels.
    static const char* key(Group group) { return group == Group::One ? "Tank1" : "Tank2"; }
};

// An empty `stored` leaves the key unwritten, as on a fresh install. `startLine` carries the count
// as read, before it is normalised: a stored 6 is logged as 6 while `storedAfter` is 5.
struct OpenCase {
    const char* name;
    Group group;
    std::optional<int> stored;
    int storedAfter;
    const char* startLine;
};

class LevelsOpened : public LevelSelection, public ::testing::WithParamInterface<OpenCase> {};

// The normalised count lies between 1 and 5 and is written back to the store: -1 becomes 1, 3
// stays 3 and 6 becomes 5.
TEST_P(LevelsOpened, TheGroupsCountIsNormalisedAndOpensThatManyButtons) {
    const OpenCase& c = GetParam();
    if (c.stored) prefs().setInt(key(c.group), *c.stored);
    // Has to come before the screen opens, since the log is later compared as a whole with the
    // single start line.
    log->clear();
    game::MissionLevelSelection* screen = openGroup(c.group);
    // A second frame after the one openGroup() runs, so a start line repeated each frame would
    // show up in the log.
    step();
    EXPECT_EQ(prefs().getInt(key(c.group)), c.storedAfter);
    EXPECT_EQ(screen->levelOpen, c.storedAfter);
    EXPECT_EQ(openCount(*screen), c.storedAfter);
    EXPECT_FALSE(isOpen(screen->levelsContent[5])) << "the sixth button never opens";
    EXPECT_EQ(log->texts(), Strings{c.startLine});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Progress, LevelsOpened, ::testing::Values(
    OpenCase{"group one fresh install", Group::One, std::nullopt, 1, "Open Tanks1 Level: 0"},
    OpenCase{"group one minus 1", Group::One, -1, 1, "Open Tanks1 Level: -1"},
    OpenCase{"group one three open", Group::One, 3, 3, "Open Tanks1 Level: 3"},
    OpenCase{"group one five open", Group::One, 5, 5, "Open Tanks1 Level: 5"},
    OpenCase{"group one 6 after its fifth win", Group::One, 6, 5, "Open Tanks1 Level: 6"},
    OpenCase{"group two fresh install", Group::Two, std::nullopt, 1, "Open Truck2 Level: 0"},
    OpenCase{"group two four open", Group::Two, 4, 4, "Open Truck2 Level: 4"},
    OpenCase{"group two 6 after its fifth win", Group::Two, 6, 5, "Open Truck2 Level: 6"}),
    test::caseNames());
// clang-format on

struct ButtonCase {
    Group group;
    int button;  // counted from 1, as the handlers are
    // The expected index is the button less 1 in group one, and the button plus 4 for the first
    // five of group two, so button 3 there gives 7. The sixth button gives 5 in both groups.
    int level;
};

std::string buttonCaseName(const ButtonCase& c) {
    return std::string(groupName(c.group)) + " button " + std::to_string(c.button);
}

class LevelButtons : public LevelSelection, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(LevelButtons, StoreTheirLevelIndexReportItAndShowTheLoadingPanel) {
    using Handler = void (game::MissionLevelSelection::*)();
    // Pointers to base class members, so the same table serves both groups. It is indexed from 0,
    // hence the `button - 1` at the call.
    constexpr Handler kHandlers[] = {
        &game::MissionLevelSelection::OnBtnLevel1, &game::MissionLevelSelection::OnBtnLevel2,
        &game::MissionLevelSelection::OnBtnLevel3, &game::MissionLevelSelection::OnBtnLevel4,
        &game::MissionLevelSelection::OnBtnLevel5, &game::MissionLevelSelection::OnBtnLevel6,
    };
    game::MissionLevelSelection* screen = openGroup(GetParam().group);
    (screen->*kHandlers[GetParam().button - 1])();
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, GetParam().level);
    // Compares the whole event list, so a press that reports twice or sends something extra fails.
    EXPECT_EQ(events(), Strings{"level_started_Select_Level_" + std::to_string(GetParam().level)});
    EXPECT_TRUE(screen->loading->activeSelf());
    EXPECT_EQ(clickCount(), 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, LevelButtons, ::testing::Values(
    ButtonCase{Group::One, 1, 0}, ButtonCase{Group::One, 3, 2}, ButtonCase{Group::One, 5, 4},
    ButtonCase{Group::One, 6, 5},
    ButtonCase{Group::Two, 1, 5}, ButtonCase{Group::Two, 2, 6}, ButtonCase{Group::Two, 3, 7},
    ButtonCase{Group::Two, 4, 8}, ButtonCase{Group::Two, 5, 9}, ButtonCase{Group::Two, 6, 5}),
    test::caseNames(buttonCaseName));
// clang-format on

// The gameplay stand-in loads at once, so only the bar holds the switch back.
struct LoadingCase {
    const char* name;
    bool loadCheck;
    float barFullAfter;  // seconds after the press, give or take a frame
};

class Loading : public LevelSelection, public ::testing::WithParamInterface<LoadingCase> {};

// The bar is read before each step, so when the loop ends `lastValue` is what the bar showed going
// into the frame that switched scenes.
TEST_P(Loading, SwitchesToTheGameplaySceneOnlyOnceTheBarIsExactlyFull) {
    game::MissionLevelSelection* screen = openGroup(Group::One, GetParam().loadCheck);
    screen->OnBtnLevel1();
    eng::Slider* bar = screen->loadingSlider;
    int frames = 0;
    float lastValue = 0;
    // The limit of 1200 frames is 20 seconds, twice the longest case. A switch that never comes
    // therefore fails the assertion below instead of hanging the test.
    while (activeIndex() != kGamePlay && frames < 60 * 20) {
        lastValue = bar->value();
        step();
        ++frames;
    }
    ASSERT_EQ(activeIndex(), kGamePlay);
    EXPECT_EQ(lastValue, 1) << "the frame before the switch saw the bar full";
    // Three frames, 0.05 s, of slack cover the frames spent starting the routine and changing the
    // scene.
    EXPECT_NEAR(frames / 60.0f, GetParam().barFullAfter, 3 / 60.0f);
}

// The routine alone adds 0.1 a second and fills the bar in 10 s. With `loadCheck` the frame update
// adds 0.13 more, and 1 / 0.23 is about 4.35 s, or some 261 frames.
INSTANTIATE_TEST_SUITE_P(Bar, Loading,
                         ::testing::Values(LoadingCase{"from the routine alone", false, 10},
                                           LoadingCase{"with loadCheck also from the frame", true, 1 / 0.23f}),
                         test::caseNames());

// Five seconds at 0.1 a second make 0.5, shown as 50%. The bar is not full, so the selection scene
// has to be still active.
TEST_F(LevelSelection, WithoutLoadCheckTheBarReadsFiftyPercentAfterFiveSeconds) {
    game::MissionLevelSelection* screen = openGroup(Group::Two);
    screen->OnBtnLevel2();
    step();  // the routine's first frame waits
    run(5);
    EXPECT_EQ(screen->loadingText->text(), "<size=35>50%</size>");
    EXPECT_EQ(activeIndex(), kGroupTwo);
}

// No handler is called here, so only the frame update moves the bar: 2 s at 0.13 a second give
// 26%.
TEST_F(LevelSelection, WithLoadCheckTheBarFillsBeforeAnyButtonIsPressed) {
    game::MissionLevelSelection* screen = openGroup(Group::One, true);
    run(2);
    EXPECT_EQ(screen->loadingText->text(), "<size=35>26%</size>");
}

struct BackCase {
    const char* name;
    Group group;
    // Can differ from the group's own index, which tells a fixed destination from a relative one.
    // Group two opened at 1 still lands at 2, where one index lower would be 0.
    int openedAt;
    Strings events;
    int landsAt;
};

class Back : public LevelSelection, public ::testing::WithParamInterface<BackCase> {};

TEST_P(Back, GoesWhereItsGroupSays) {
    openGroup(GetParam().group, false, GetParam().openedAt)->OnBtnBack();
    // Event and click are checked before the next frame, so the press itself must have produced
    // them. The scene change is checked only after a step.
    EXPECT_EQ(events(), GetParam().events);
    EXPECT_EQ(clickCount(), 1);
    step();
    EXPECT_EQ(activeIndex(), GetParam().landsAt);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Groups, Back, ::testing::Values(
    BackCase{"group one one index lower", Group::One, test::MenuRuntime::kGroupOne, {"level_started_Level_Back_"},
             test::MenuRuntime::kGroups},
    BackCase{"group two to index 2", Group::Two, test::MenuRuntime::kGroupTwo, {}, 2},
    BackCase{"group two elsewhere still to index 2", Group::Two, test::MenuRuntime::kMainMenu, {}, 2}),
    test::caseNames());
// clang-format on

TEST_F(LevelSelection, OnLoadingLoadsTheGameplaySceneAtOnce) {
    // Called without a button press, so neither the bar nor the panel has a part in this load.
    openGroup(Group::Two)->OnLoading();
    step();
    EXPECT_EQ(activeIndex(), kGamePlay);
}

}  // namespace
