/*
 * Opens the main menu with a coin label, three buttons and an exit panel, and checks its start
 * state, the event and click of each press, and the way out through the exit question. The tests
 * store preferences or stop the clock first, open the menu and then call its handlers directly.
 * Reports and panel changes are visible straight after the call, while a change of scene waits for
 * the next frame.
 */
#include "game/menus/main_menu_vorn17.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/device/app.h"
#include "engine/device/device.h"
#include "engine/device/prefs.h"
#include "engine/ui/text.h"
#include "menu_runtime.h"
#include "support/case_names.h"

namespace {

using Strings = std::vector<std::string>;

// The main menu at its build index with its coin label, its three buttons, the exit panel (hidden, as
// authored) and a More apps button that the menu's states must leave alone.
class MainMenuTest : public test::MenuRuntime {
protected:
    MainMenu_Vorn17* openMenu() {
        return open<MainMenu_Vorn17>(kMainMenu, [this](eng::Scene& s, MainMenu_Vorn17& m) {
            m.coins = s.createObject("coins")->addComponent<eng::Text>();
            m.play = s.createObject("Play");
            m.feedback = s.createObject("FeedBack");
            m.exitbt = s.createObject("Exit");
            m.dialogexit = s.createObject("dialogexit");
            m.dialogexit->setActive(false);
            // Kept in the fixture and not handed to the menu, so any change to it means the menu
            // reached beyond its own buttons.
            moreApps = s.createObject("MoreApps");
        });
    }

    /// Shown: the exit panel, Play, Feedback, Exit, More apps.
    std::vector<bool> shown(const MainMenu_Vorn17& m) const {
        return {m.dialogexit->activeSelf(), m.play->activeSelf(), m.feedback->activeSelf(), m.exitbt->activeSelf(),
                moreApps->activeSelf()};
    }

    eng::Object* moreApps = nullptr;
};

// An empty stored value stands for a key that was never written, which must read as 0.
struct CoinCase {
    const char* name;
    std::optional<int> stored;
    const char* shown;
};

class MainMenuCoins : public MainMenuTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(MainMenuCoins, ShowsTheStoredCoinTotal) {
    // Stored before the menu opens, because the label is checked without a further frame.
    if (GetParam().stored) prefs().setInt("Coins", *GetParam().stored);
    MainMenu_Vorn17* menu = openMenu();
    EXPECT_EQ(menu->coins->text(), GetParam().shown);
    EXPECT_EQ(menu->coinsCount, GetParam().stored.value_or(0));
}

INSTANTIATE_TEST_SUITE_P(Coins, MainMenuCoins,
                         ::testing::Values(CoinCase{"stored 1234", 1234, "1234"},
                                           CoinCase{"absent", std::nullopt, "0"}),
                         test::caseNames());

// The handler is a pointer to a member function, so one test body can press any of the buttons.
struct PressCase {
    const char* name;
    void (MainMenu_Vorn17::*handler)();
    const char* event;
};

class MainMenuPresses : public MainMenuTest, public ::testing::WithParamInterface<PressCase> {};

// Each case starts from a new menu, so exactly one event and one click belong to the press. The
// label's blank stays in front of the closing underscore, as in "Play _"; trimming it would change
// the event name.
TEST_P(MainMenuPresses, ReportTheirLabelWithItsBlanksAndClickOnce) {
    MainMenu_Vorn17* menu = openMenu();
    (menu->*GetParam().handler)();
    EXPECT_EQ(events(), Strings{GetParam().event});
    EXPECT_EQ(clickCount(), 1);
}

// The labels' trailing blanks stay in the event names.
INSTANTIATE_TEST_SUITE_P(Buttons, MainMenuPresses,
                         ::testing::Values(PressCase{"Play", &MainMenu_Vorn17::Play, "level_started_Play _"},
                                           PressCase{"MoreApps", &MainMenu_Vorn17::MoreApps, "level_started_More _"},
                                           PressCase{"FeedBack", &MainMenu_Vorn17::FeedBack, "level_started_Rate _"},
                                           PressCase{"Exit", &MainMenu_Vorn17::Exit, "level_started_Exit _"},
                                           PressCase{"ButtonYes", &MainMenu_Vorn17::ButtonYes,
                                                     "level_started_Exit_Yes_"},
                                           PressCase{"ButtonNo", &MainMenu_Vorn17::ButtonNo, "level_started_Exit_No_"}),
                         test::caseNames());

TEST_F(MainMenuTest, PlayReportsBeforeTheSceneChangeAndOpensTheSceneAfterTheMenu) {
    MainMenu_Vorn17* menu = openMenu();
    // Notes how many events had been sent at each scene load. The listener is connected after the
    // menu has opened, so the menu's own load is not noted.
    std::vector<std::size_t> eventsAtSwitch;
    const eng::Connection switched =
        runtime->scenes().sceneLoaded.connect([&](eng::Scene*) { eventsAtSwitch.push_back(events().size()); });
    menu->Play();
    EXPECT_EQ(events(), Strings{"level_started_Play _"});
    EXPECT_EQ(activeIndex(), kMainMenu) << "the switch waits for the next frame";
    step();
    EXPECT_EQ(activeIndex(), kMainMenu + 1);
    // A single load that found one event already sent proves that the report goes out before the
    // switch.
    EXPECT_EQ(eventsAtSwitch, std::vector<std::size_t>{1});
}

TEST_F(MainMenuTest, ExitAsksFirstAndNoRestoresExactlyTheThreeButtons) {
    MainMenu_Vorn17* menu = openMenu();
    EXPECT_EQ(shown(*menu), (std::vector<bool>{false, true, true, true, true}));
    menu->Exit();
    // The exit panel takes the place of the three buttons, so Play cannot be pressed while the
    // question is open.
    EXPECT_EQ(shown(*menu), (std::vector<bool>{true, false, false, false, true}));
    // Hidden by hand: if No switched on everything in sight, this button would come back too.
    moreApps->setActive(false);
    menu->ButtonNo();
    EXPECT_EQ(shown(*menu), (std::vector<bool>{false, true, true, true, false})) << "More apps is not the menu's";
    // Neither asking nor answering No may request a quit.
    EXPECT_FALSE(runtime->device().app().quitRequested());
}

// Quitting is seen here as a request kept by the app object, so the test carries on and can still
// read both events.
TEST_F(MainMenuTest, YesQuitsTheApplication) {
    MainMenu_Vorn17* menu = openMenu();
    menu->Exit();
    menu->ButtonYes();
    EXPECT_TRUE(runtime->device().app().quitRequested());
    EXPECT_EQ(events(), (Strings{"level_started_Exit _", "level_started_Exit_Yes_"}));
}

TEST_F(MainMenuTest, ReturningFromAPausedLevelRunsAtNormalSpeed) {
    // Stands for a level left while paused, with the clock still stopped when the menu opens.
    runtime->clock().setTimeScale(0);
    MainMenu_Vorn17* menu = openMenu();
    EXPECT_EQ(runtime->clock().timeScale(), 1);
    // Switching the menu off and on again with the clock stopped shows that normal speed is set at
    // every enabling, not just at the first start.
    menu->setEnabled(false);
    runtime->clock().setTimeScale(0);
    menu->setEnabled(true);
    EXPECT_EQ(runtime->clock().timeScale(), 1) << "each time it is enabled";
}

}  // namespace
