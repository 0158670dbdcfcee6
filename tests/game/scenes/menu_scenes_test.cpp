/*
 * Opens the game's menu scenes and checks what they hold: quiet logs, bound buttons, hidden
 * panels, lock marks and button positions. A test calls open() first and then looks objects up,
 * with find() for what is shown and anyNamed() for what may be hidden. Checks shared by several
 * scenes are parameterized over scene names, while those for a single screen use the plain
 * fixture, click buttons or run the game for a while, and read the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/menus/level_selection_vorn17.h"
#include "game/menus/main_menu_vorn17.h"
#include "game/menus/mission_level_selection.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/mission_levels_scene.h"
#include "game/scenes/mission_selection_scene.h"
#include "gameplay_scene_fixture.h"
#include "support/case_names.h"

namespace {

using Strings = std::vector<std::string>;

// One of the game's menu scenes, loaded by name from the game's build list.
class MenuScene : public test::GamePlayScene {
protected:
    /// The first object named `name`, shown or hidden, in scene order.
    eng::Object* anyNamed(const std::string& name) const {
        // Each root's whole subtree is searched before the next root, so among duplicate names the
        // first in depth-first order wins. The active state is never consulted, which is what lets
        // a test reach a panel that starts hidden.
        for (const auto& root : scene->roots())
            if (eng::Object* found = named(*root, name)) return found;
        return nullptr;
    }

private:
    // The object itself is compared before its children, so a parent wins over a descendant of the
    // same name; null means nothing in this subtree matches.
    static eng::Object* named(eng::Object& o, const std::string& name) {
        if (o.name() == name) return &o;
        for (std::size_t i = 0; i < o.childCount(); ++i)
            if (eng::Object* found = named(*o.child(i), name)) return found;
        return nullptr;
    }
};

// A scene to open and the buttons it must hold. The `name` member also supplies the case's name
// through test::caseNames.
struct SceneCase {
    const char* name;
    Strings buttons;
};

class EveryMenuScene : public MenuScene, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(EveryMenuScene, BuildsQuietlyWithItsAdFacadeAndEveryButtonBoundUnderItsHandlersName) {
    open(GetParam().name);
    EXPECT_EQ(complaints(), Strings{});
    EXPECT_NE(find("Vorn_QuorrelAds"), nullptr);
    for (const std::string& name : GetParam().buttons) {
        // Some of these buttons sit on panels that start hidden, such as rateUsLink on the rating
        // panel, so the lookup must not depend on what is shown.
        eng::Object* button = anyNamed(name);
        // These two checks are ASSERTs because the listener count below goes through both
        // pointers; a missing object or component ends the case at its name.
        ASSERT_NE(button, nullptr) << name;
        ASSERT_NE(button->getComponent<eng::Button>(), nullptr) << name;
        EXPECT_GT(button->getComponent<eng::Button>()->onClick.listenerCount(), 0u) << name << " does nothing";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Menus, EveryMenuScene, ::testing::Values(
    SceneCase{game::kMainMenuScene, {"Play", "MoreApps", "FeedBack", "Exit", "ButtonYes", "ButtonNo", "RateUs",
                                     "moreApp", "ActivateStars(0)", "ActivateStars(1)", "ActivateStars(2)",
                                     "ActivateStars(3)", "ActivateStars(4)", "rateUsLink", "OnReset", "OnCancel",
                                     "moreAppsLink"}},
    SceneCase{game::kMissionSelectionScene, {"OnBtnBack", "ChangeScene(Vorn_MissionOne)",
                                             "ChangeScene(Vorn_MissionTwo)"}},
    SceneCase{game::kMissionOneScene, {"OnBtnBack", "OnBtnLevel1", "OnBtnLevel2", "OnBtnLevel3", "OnBtnLevel4",
                                       "OnBtnLevel5", "OnBtnLevel6"}},
    SceneCase{game::kMissionTwoScene, {"OnBtnBack", "OnBtnLevel1", "OnBtnLevel2", "OnBtnLevel3", "OnBtnLevel4",
                                       "OnBtnLevel5", "OnBtnLevel6"}}),
    test::caseNames(&SceneCase::name));
// clang-format on

class LevelScenes : public MenuScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelScenes, AuthorSixLockedButtonsAndABarThatEndsAtOne) {
    open(GetParam());
    // The parameter is a plain C string, so one side is made a std::string to compare characters
    // instead of addresses. Every parameter but the first mission's scene name selects
    // "MissionTwo".
    auto* screen = scene->find(GetParam() == std::string(game::kMissionOneScene) ? "MissionOne" : "MissionTwo")
                       ->getComponent<game::MissionLevelSelection>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->loadCheck);
    EXPECT_FALSE(screen->loading->activeSelf());
    EXPECT_EQ(screen->loadingSlider->maxValue(), 1);
    // Asserted, not just expected, since index 1 is read next.
    ASSERT_EQ(screen->levelsContent.size(), 6u);
    // Index 1 is the second level, the first that has to be closed on a fresh install: its button
    // takes no input and its lock is shown. The lock is reached by position, so it must stay the
    // button's first child.
    EXPECT_EQ(screen->levelsContent[1]->firstChild()->name(), "lock");
    EXPECT_FALSE(screen->levelsContent[1]->getComponent<eng::Button>()->interactable) << "a fresh install opens one";
    EXPECT_TRUE(screen->levelsContent[1]->firstChild()->activeSelf());
}

// The parameters are bare strings with no member to name them by, hence the lambda. GoogleTest
// needs the resulting names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Groups, LevelScenes, ::testing::Values(game::kMissionOneScene, game::kMissionTwoScene),
                         test::caseNames([](const char* name) { return std::string(name); }));

TEST_F(MenuScene, TheMainMenusButtonsSettleOnTheCanvasClearOfThePrivacyButton) {
    open(game::kMainMenuScene);
    // The buttons slide in after the scene opens, so their rectangles mean nothing until the slide
    // is over.
    run(2);
    const eng::Rect canvas = eng::RectTransform::kReferenceCanvas;
    const eng::Rect privacy = find("OpenPrivacy")->getComponent<eng::RectTransform>()->canvasRect();
    for (const char* name : {"Play", "MoreApps", "FeedBack", "Exit", "RateUs", "moreApp"}) {
        const eng::Rect at = find(name)->getComponent<eng::RectTransform>()->canvasRect();
        // All four sides are compared inclusively, so a button may touch the edge of the canvas
        // but not cross it.
        EXPECT_TRUE(at.x >= canvas.x && at.y >= canvas.y && at.max().x <= canvas.max().x &&
                    at.max().y <= canvas.max().y)
            << name << " rests off the canvas";
        // Rectangles overlap only if their spans cross on both axes. The comparisons are strict,
        // so sharing an edge is allowed: a button starting at x = 240 is clear of a rectangle
        // ending at 240.
        const bool overlaps =
            at.x < privacy.max().x && privacy.x < at.max().x && at.y < privacy.max().y && privacy.y < at.max().y;
        EXPECT_FALSE(overlaps) << name << " lies over the PRIVACY button";
    }
}

// The panel itself is tested on a screen of its own; here, that the menu carries it.
TEST_F(MenuScene, TheMainMenusPrivacyButtonOpensAndClosesThePrivacyCard) {
    open(game::kMainMenuScene);
    run(1);
    ASSERT_TRUE(find("OpenPrivacy")->getComponent<eng::Button>()->click());
    runtime->step();
    ASSERT_NE(find("PrivacyPanel"), nullptr);
    for (const char* consent : {"On_withdraw", "On_consentokMainbutton"}) EXPECT_NE(find(consent), nullptr) << consent;
    ASSERT_TRUE(find("ClosePrivacy")->getComponent<eng::Button>()->click());
    runtime->step();
    // Since find() passes over hidden objects, null means the card is no longer shown, not that it
    // was destroyed.
    EXPECT_EQ(find("PrivacyPanel"), nullptr);
}

TEST_F(MenuScene, TheMainMenuHoldsItsButtonsAndHidesItsPanels) {
    open(game::kMainMenuScene);
    auto* menu = find("MainMenu")->getComponent<MainMenu_Vorn17>();
    // The component holds references to its buttons; comparing names shows that each field is
    // wired to the button it is meant for.
    EXPECT_EQ(menu->play->name(), "Play");
    EXPECT_EQ(menu->feedback->name(), "FeedBack");
    EXPECT_EQ(menu->exitbt->name(), "Exit");
    EXPECT_EQ(menu->coins->text(), "0");
    for (const char* panel : {"dialogexit", "RateUsPanel", "MoreAppsPanel"})
        EXPECT_FALSE(anyNamed(panel)->activeSelf()) << panel;
}

// The order of clicks matters: the submit button is on the rating panel, and find() reaches it
// only once RateUs has opened that panel. Star indices start at 0, so ActivateStars(4) is the last
// of the five.
TEST_F(MenuScene, TheRatingPanelsSubmitButtonClosesThePanel) {
    open(game::kMainMenuScene);
    find("RateUs")->getComponent<eng::Button>()->click();
    find("ActivateStars(4)")->getComponent<eng::Button>()->click();
    ASSERT_TRUE(find("rateUsLink")->getComponent<eng::Button>()->click());
    EXPECT_FALSE(anyNamed("RateUsPanel")->activeSelf());
}

TEST_F(MenuScene, TheGroupButtonsNameTheLevelSelectionScenes) {
    open(game::kMissionSelectionScene);
    auto* screen = find("MissionSelection")->getComponent<LevelSelection_Vorn17>();
    ASSERT_EQ(screen->levelsContent.size(), 2u);
    // A group button carries its target scene in its own name, so the expected name is put
    // together from the scene constant: kMissionTwoScene gives "ChangeScene(Vorn_MissionTwo)".
    EXPECT_EQ(screen->levelsContent[0]->name(), std::string("ChangeScene(") + game::kMissionOneScene + ")");
    EXPECT_EQ(screen->levelsContent[1]->name(), std::string("ChangeScene(") + game::kMissionTwoScene + ")");
    EXPECT_EQ(screen->levelsContent[1]->firstChild()->name(), "lock");
    EXPECT_FALSE(screen->loading->activeSelf());
}

}  // namespace
