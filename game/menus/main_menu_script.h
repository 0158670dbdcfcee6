#pragma once

#include <vector>

#include "engine/core/component.h"

namespace eng {
class Object;
}

/// The rating panel with its five stars, and the more-apps panel. Tapping star i fills stars 0 to i;
/// one to three stars thank the player, four or five offer the submit button. Reports nothing to the
/// analytics and opens no link itself: what submit does is the scene's.
class MainMenuScript : public eng::Component {
public:
    eng::Ref<eng::Object> MoreAppsPanel;
    eng::Ref<eng::Object> RateUsPanel;
    /// The star images, one per star, first star first; the filled ones in the same order.
    std::vector<eng::Ref<eng::Object>> EmptyStars;
    std::vector<eng::Ref<eng::Object>> FilledStars;
    /// The thank-you message for a low rating.
    eng::Ref<eng::Object> ThanksText;
    /// Offered for a high rating.
    eng::Ref<eng::Object> submitButton;

    void RateUs();
    void moreApp();
    /// Closes both panels.
    void OnCancel();
    /// Star `i`, counted from 0, was tapped.
    void ActivateStars(int i);
    /// Every star empty, neither the thanks nor the submit button shown.
    void OnReset();

    void remapReferences(eng::ReferenceRemap& remap) override;
};
