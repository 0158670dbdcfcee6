#include <gtest/gtest.h>

#include "app/desktop/menu_focus.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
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
    EXPECT_EQ(focused(), "OnBtnLevel6") << "after where ButtonNo was, in its row";
}

TEST_F(MenuFocusFixture, AButtonGoneLockedOrDestroyedPassesTheFocusOnAndNoneLeftClearsIt) {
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
    EXPECT_EQ(focused(), "none");
    menu.canvas->setActive(true);
    focus.follow(scene());
    EXPECT_EQ(focused(), "none") << "a cleared focus stays clear";
    press("D");
    EXPECT_EQ(focused(), "OnBtnBack") << "and starts again from the first";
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
