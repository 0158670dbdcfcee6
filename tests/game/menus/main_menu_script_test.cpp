/*
 * Builds the rating and more-apps panels from bare objects and checks which of them are switched
 * on after each call. Handlers are called directly and act at once, so no frame is stepped. A
 * rating fills stars up to the tapped one and then shows either the thanks or the submit button;
 * reset and cancel bring the hidden state back.
 */
#include "game/menus/main_menu_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "support/case_names.h"
#include "support/live_scene.h"

namespace {

// The rating panel's parts as the menu authors them: five empty stars shown, five filled ones, the
// thanks and the submit button hidden; the two panels hidden.
class RatingPanel : public ::testing::Test {
protected:
    RatingPanel() {
        for (int i = 0; i < 5; ++i) {
            panels->EmptyStars.push_back(part("empty" + std::to_string(i), true));
            panels->FilledStars.push_back(part("filled" + std::to_string(i), false));
        }
        panels->ThanksText = part("ThanksText", false);
        panels->submitButton = part("submitButton", false);
        panels->RateUsPanel = part("RateUsPanel", false);
        panels->MoreAppsPanel = part("MoreAppsPanel", false);
    }
    // Clears static state after each test, so nothing carries over into the next one.
    void TearDown() override { eng::resetStatics(); }

    eng::Object* part(const std::string& name, bool active) {
        eng::Object* o = scene.createObject(name);
        o->setActive(active);
        return o;
    }
    // Reads each part's own switch, so a hidden parent would not change the count.
    static int shownCount(const std::vector<eng::Ref<eng::Object>>& parts) {
        int n = 0;
        for (eng::Object* o : parts) n += o->activeSelf() ? 1 : 0;
        return n;
    }

    // The order of these three matters: the scene comes from the runtime and the component is
    // created in the scene. All are ready before the constructor body fills the panel's fields.
    eng::Runtime runtime;
    eng::Scene& scene = test::liveEmptyScene(runtime);
    MainMenuScript* panels = scene.createObject("panels")->addComponent<MainMenuScript>();
};

// The star is a zero-based index, so star 2 fills three. Up to three stars lead to the thanks,
// four or more to the submit button.
struct StarCase {
    const char* name;
    int star;
    int filled;
    bool thanks;  // otherwise the submit button
};

class Stars : public RatingPanel, public ::testing::WithParamInterface<StarCase> {};

TEST_P(Stars, FillUpToTheTappedStarAndThankOrOfferTheSubmitButton) {
    // Five stars first, so a tap on star 0 has to take four of them away again and replace the
    // submit button with the thanks.
    panels->ActivateStars(4);  // whatever was shown before is replaced
    panels->ActivateStars(GetParam().star);
    EXPECT_EQ(shownCount(panels->FilledStars), GetParam().filled);
    // Checks that the filled stars are the first ones, which the count alone would not show.
    for (int i = 0; i < GetParam().filled; ++i) EXPECT_TRUE(panels->FilledStars[i]->activeSelf()) << "star " << i;
    EXPECT_EQ(panels->ThanksText->activeSelf(), GetParam().thanks);
    EXPECT_EQ(panels->submitButton->activeSelf(), !GetParam().thanks);
    // The empty stars stay switched on even where a filled one is shown.
    EXPECT_EQ(shownCount(panels->EmptyStars), 5);
}

// Index 7 lies beyond the fifth star and must fill all five without reaching past the list.
INSTANTIATE_TEST_SUITE_P(Rating, Stars,
                         ::testing::Values(StarCase{"one star", 0, 1, true}, StarCase{"three stars", 2, 3, true},
                                           StarCase{"four stars", 3, 4, false}, StarCase{"five stars", 4, 5, false},
                                           StarCase{"past the last star", 7, 5, false}),
                         test::caseNames());

// Two rounds are needed because the thanks and the submit button belong to different ratings:
// index 2 brings up the first, index 4 the second.
TEST_F(RatingPanel, ResetClearsTheStarsTheThanksAndTheSubmitButton) {
    panels->ActivateStars(2);
    panels->OnReset();
    EXPECT_EQ(shownCount(panels->FilledStars), 0);
    EXPECT_FALSE(panels->ThanksText->activeSelf());
    panels->ActivateStars(4);
    // Hidden by hand to show that a reset also switches the empty stars back on.
    panels->EmptyStars[1]->setActive(false);
    panels->OnReset();
    EXPECT_EQ(shownCount(panels->FilledStars), 0);
    EXPECT_EQ(shownCount(panels->EmptyStars), 5);
    EXPECT_FALSE(panels->submitButton->activeSelf());
}

// OnCancel() is a single way out for both panels, so it must leave both closed whichever was
// opened last.
TEST_F(RatingPanel, EachPanelOpensAloneAndCancelClosesBoth) {
    panels->RateUs();
    EXPECT_TRUE(panels->RateUsPanel->activeSelf());
    EXPECT_FALSE(panels->MoreAppsPanel->activeSelf());
    panels->moreApp();
    EXPECT_TRUE(panels->MoreAppsPanel->activeSelf());
    panels->OnCancel();
    EXPECT_FALSE(panels->RateUsPanel->activeSelf());
    EXPECT_FALSE(panels->MoreAppsPanel->activeSelf());
}

}  // namespace
