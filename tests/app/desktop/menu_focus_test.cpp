#include <gtest/gtest.h>

#include "app/desktop/menu_focus.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "menu_scene.h"
#include "support/case_names.h"

namespace app {
namespace {

using test::SceneFixture;

struct MenuFocusFixture : SceneFixture {
    test::MenuScene menu;
    MenuFocus focus;

    void SetUp() override {
        SceneFixture::SetUp();
        load([this](eng::Scene& s) { menu.build(s); });
    }
    // Works the moves of `keys` in turn: U D L R the arrows, T Tab, B Shift+Tab.
    void press(std::string_view keys) {
        for (char k : keys) {
            if (k == 'T' || k == 'B') {
                focus.step(scene(), k == 'B');
                continue;
            }
            const FocusDirection d = k == 'U'   ? FocusDirection::Up
                                     : k == 'D' ? FocusDirection::Down
                                     : k == 'L' ? FocusDirection::Left
                                                : FocusDirection::Right;
            focus.move(scene(), d);
        }
    }
    std::string focused() {
        const eng::Button* b = focus.shown(scene());
        return b ? b->object().name() : "none";
    }
    eng::Object& object(const std::string& name) { return *scene().find(name); }
};

struct Moves {
    const char* name;
    const char* keys;
    const char* lands;
};

struct MenuFocusMoves : MenuFocusFixture, ::testing::WithParamInterface<Moves> {};

TEST_P(MenuFocusMoves, KeysLandOnTheButtonAFingerCouldPress) {
    press(GetParam().keys);
    EXPECT_EQ(focused(), GetParam().lands) << "after " << GetParam().keys;
}

// Reading order: OnBtnBack, Level1, Level2, Level3, Level4, Level6 (Level5 is locked, MoreApps covered).
INSTANTIATE_TEST_SUITE_P(
    MenuGrid, MenuFocusMoves,
    ::testing::Values(
        Moves{"FirstArrowFocusesTheFirstInReadingOrder", "R", "OnBtnBack"},
        Moves{"FirstTabFocusesTheFirst", "T", "OnBtnBack"}, Moves{"TabGoesRowByRowLeftToRight", "TTTTT", "OnBtnLevel4"},
        Moves{"TabPassesOverTheLockedLevel", "TTTTTT", "OnBtnLevel6"},
        Moves{"TabWrapsToTheFirst", "TTTTTTT", "OnBtnBack"}, Moves{"FirstShiftTabFocusesTheLast", "B", "OnBtnLevel6"},
        Moves{"ShiftTabWrapsToTheLast", "TB", "OnBtnLevel6"}, Moves{"ShiftTabGoesBack", "TTTB", "OnBtnLevel1"},
        Moves{"RightAlongTheRow", "TTR", "OnBtnLevel2"}, Moves{"RightStopsAtTheEdge", "TTRRR", "OnBtnLevel3"},
        Moves{"DownFromTheBackButtonToTheNearerColumn", "TD", "OnBtnLevel1"},
        Moves{"DownToTheRowBelow", "TTD", "OnBtnLevel4"}, Moves{"DownStopsAtTheBottomRow", "TTDD", "OnBtnLevel4"},
        Moves{"SameScoreGoesToTheEarlierInReadingOrder", "TTTD", "OnBtnLevel4"},
        Moves{"RightJumpsTheLockedLevel", "TTDDR", "OnBtnLevel6"}, Moves{"UpFromTheBottomRow", "BU", "OnBtnLevel3"},
        Moves{"UpFromTheTopRowReachesTheBackButton", "TTU", "OnBtnBack"},
        Moves{"LeftFromTheGridReachesTheBackButton", "TTDL", "OnBtnBack"},
        Moves{"LeftStopsAtTheEdge", "TL", "OnBtnBack"}, Moves{"TheCoveredButtonIsNeverReached", "BDRD", "OnBtnLevel6"}),
    test::caseNames());

TEST_F(MenuFocusFixture, TheFocusFollowsADialogOpeningAndClosing) {
    press("TTTT");
    ASSERT_EQ(focused(), "OnBtnLevel3");
    menu.dialog->setActive(true);
    focus.follow(scene());
    EXPECT_EQ(focused(), "ButtonYes") << "the first after the covered button, in reading order";
    press("T");
    EXPECT_EQ(focused(), "ButtonNo");
    press("T");
    EXPECT_EQ(focused(), "ButtonYes") << "only the dialog's buttons while it is up";
    press("R");
    menu.dialog->setActive(false);
    focus.follow(scene());
    EXPECT_EQ(focused(), "OnBtnLevel3") << "back on the button the dialog covered";

    // A dialog that hides the focused button while it is up, as the exit confirmation hides EXIT.
    eng::Object& level3 = object("OnBtnLevel3");
    level3.setActive(false);
    menu.dialog->setActive(true);
    focus.follow(scene());
    ASSERT_EQ(focused(), "ButtonYes");
    menu.dialog->setActive(false);
    level3.setActive(true);
    focus.follow(scene());
    EXPECT_EQ(focused(), "OnBtnLevel3") << "back on the button the dialog hid";
}

TEST_F(MenuFocusFixture, AButtonGoneLockedOrDestroyedPassesTheFocusOnAndNoneLeftMakesItWait) {
    press("TT");
    object("OnBtnLevel1").getComponent<eng::Button>()->interactable = false;
    focus.follow(scene());
    EXPECT_EQ(focused(), "OnBtnLevel2");
    scene().destroy(&object("OnBtnLevel2"));
    runtime.step();
    focus.follow(scene());
    EXPECT_EQ(focused(), "OnBtnLevel3");
    menu.canvas->setActive(false);
    focus.follow(scene());
    EXPECT_EQ(focused(), "none") << "nothing to press";
    menu.canvas->setActive(true);
    focus.follow(scene());
    EXPECT_EQ(focused(), "OnBtnLevel3") << "it waited on its button";
}

TEST_F(MenuFocusFixture, AFocusHeldIntoANewScreenLandsOnItsFirstButtonOnceItHasOne) {
    press("TTT");
    focus.newScene({"OnBtnBack"});
    menu.canvas->setActive(false);  // a screen whose buttons are not up yet
    focus.follow(scene());
    EXPECT_EQ(focused(), "none");
    menu.canvas->setActive(true);
    focus.follow(scene());
    EXPECT_EQ(focused(), "OnBtnLevel1") << "the first in reading order past the way back";

    // A screen whose only button at first is its way back: the focus waits a few frames for the rest.
    focus.newScene({"OnBtnBack"});
    for (const char* level : {"OnBtnLevel1", "OnBtnLevel2", "OnBtnLevel3", "OnBtnLevel4", "OnBtnLevel6", "MoreApps"})
        object(level).getComponent<eng::Button>()->interactable = false;
    focus.follow(scene());
    EXPECT_EQ(focused(), "none");
    object("OnBtnLevel2").getComponent<eng::Button>()->interactable = true;
    focus.follow(scene());
    EXPECT_EQ(focused(), "OnBtnLevel2") << "the level that opened";
    object("OnBtnLevel2").getComponent<eng::Button>()->interactable = false;
    focus.newScene({"OnBtnBack"});
    for (int frame = 0; frame < 3; ++frame) focus.follow(scene());
    EXPECT_EQ(focused(), "OnBtnBack") << "nothing else came up";

    focus.clear();
    focus.newScene({});
    focus.follow(scene());
    EXPECT_EQ(focused(), "none") << "no focus held, none given";
}

TEST_F(MenuFocusFixture, AButtonSlidingIntoPlaceKeepsTheFocusWhileItMoves) {
    press("TTT");
    ASSERT_EQ(focused(), "OnBtnLevel2");
    auto* slide = object("OnBtnLevel2").getComponent<eng::RectTransform>();
    const eng::Vec2 rest = slide->anchoredPosition();
    for (float away : {900.f, 400.f, 0.f}) {  // from below the screen, over OnBtnLevel5, home
        slide->setAnchoredPosition({rest.x, rest.y - away});
        focus.follow(scene());
    }
    EXPECT_EQ(focused(), "OnBtnLevel2");
}

TEST_F(MenuFocusFixture, AHiddenFocusKeepsItsPlaceAndTheNextMoveShowsIt) {
    press("TTR");
    focus.hide();
    EXPECT_EQ(focused(), "none");
    press("R");
    EXPECT_EQ(focused(), "OnBtnLevel3");
}

}  // namespace
}  // namespace app
