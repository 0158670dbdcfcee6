#include <gtest/gtest.h>

#include "app/desktop/menu_focus.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "menu_scene.h"
#include "panel_scenes.h"
#include "support/case_names.h"

namespace app {
namespace {

using test::SceneFixture;

// The game's button by its name, the window's by its caption.
std::string nameOf(const std::optional<FocusTarget>& target) {
    if (!target) return "none";
    if (target->window) return *target->window == WindowButton::Help ? "?" : "OPTIONS";
    return target->button->object().name();
}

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
    std::string focused() { return nameOf(focus.shown(scene())); }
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

// The pause card with the window's buttons on it, and a dialog that can come up over the card.
struct PauseCardFocus : SceneFixture {
    MenuFocus focus;
    eng::Object* dialog = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        load([this](eng::Scene& s) {
            test::Journal* journal = test::buildPanelScreen(s, test::PanelScreen::Paused);
            dialog = test::addElement(s, "Shade", test::addCanvas(s, "Over", 20), {0, 0}, {1280, 720});
            dialog->addComponent<eng::Image>();
            test::addButton(s, *journal, "ButtonNo", dialog, {700, 300});
            dialog->setActive(false);
        });
    }
    std::string focused() const { return nameOf(focus.shown(*runtime.activeScene())); }
};

TEST_F(PauseCardFocus, TheWindowsButtonsTakeTheFocusAndGetItBackWhenADialogOverThemGoes) {
    focus.step(scene(), true);
    EXPECT_EQ(focused(), "Btn_Main") << "with no focus yet Shift+Tab lands on the game's last button";
    focus.step(scene(), false);
    EXPECT_EQ(focused(), "?") << "Tab wraps to the top of the card";
    focus.move(scene(), FocusDirection::Up);
    EXPECT_EQ(focused(), "?") << "nothing above it";
    focus.move(scene(), FocusDirection::Down);
    EXPECT_EQ(focused(), "Btn_Main") << "straight down beats OPTIONS off to the side";
    focus.move(scene(), FocusDirection::Left);
    focus.move(scene(), FocusDirection::Up);
    EXPECT_EQ(focused(), "OPTIONS") << "above RESTART";
    dialog->setActive(true);
    focus.follow(scene());
    EXPECT_EQ(focused(), "ButtonNo") << "the window's buttons go with the card's";
    dialog->setActive(false);
    focus.follow(scene());
    EXPECT_EQ(focused(), "OPTIONS") << "back where it was";
    focus.hide();
    EXPECT_EQ(focused(), "none");
    focus.move(scene(), FocusDirection::Down);
    EXPECT_EQ(focused(), "Btn_Restart") << "a hidden focus moves on from where it was";
}

}  // namespace
}  // namespace app
