/*
 * Drives the rating and more-apps panels by switching active flags. A star tap redraws the filled
 * row and ends with either the thanks or the submit button showing; OnReset goes back to an empty
 * row. Opening or closing a panel leaves the stars as they were.
 */
#include "game/menus/main_menu_script.h"

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"

namespace {

// Star 3, counted from 0, is the fourth: from four stars on the player is offered the store; below it
// the player is thanked instead.
constexpr int kFirstStarOfferingSubmit = 3;

void setShown(eng::Object* part, bool shown) {
    if (part) part->setActive(shown);
}

void setAllShown(const std::vector<eng::Ref<eng::Object>>& parts, bool shown) {
    for (eng::Object* part : parts) setShown(part, shown);
}

}  // namespace

void MainMenuScript::RateUs() { setShown(RateUsPanel, true); }

void MainMenuScript::moreApp() { setShown(MoreAppsPanel, true); }

void MainMenuScript::OnCancel() {
    setShown(MoreAppsPanel, false);
    setShown(RateUsPanel, false);
}

void MainMenuScript::ActivateStars(int i) {
    // Everything is cleared first, so a lower second tap, from star 4 down to star 1, leaves no
    // extra stars filled.
    setShown(submitButton, false);
    setShown(ThanksText, false);
    setAllShown(FilledStars, false);
    for (int star = 0; star <= i && star < static_cast<int>(FilledStars.size()); ++star)
        setShown(FilledStars[static_cast<std::size_t>(star)], true);
    // i = 2 thanks the player, i = 3 offers submit.
    setShown(i < kFirstStarOfferingSubmit ? ThanksText : submitButton, true);
}

void MainMenuScript::OnReset() {
    setAllShown(EmptyStars, true);
    setAllShown(FilledStars, false);
    setShown(submitButton, false);
    setShown(ThanksText, false);
}

void MainMenuScript::remapReferences(eng::ReferenceRemap& remap) {
    remap(MoreAppsPanel);
    remap(RateUsPanel);
    remap(EmptyStars);
    remap(FilledStars);
    remap(ThanksText);
    remap(submitButton);
}
