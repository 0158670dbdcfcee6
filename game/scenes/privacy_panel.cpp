#include "game/scenes/privacy_panel.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/consent/ads_consent_first_controller.h"
#include "game/consent/privacy_panel_switch.h"
#include "game/consent/privacy_policy_ui_text.h"
#include "game/scenes/scene_shapes.h"
#include "game/scenes/ui_parts.h"

namespace game {

namespace {

using eng::Color;
using eng::Object;

const Color kShade{0, 0, 0, 0.55f};
const Color kCard{0.05f, 0.07f, 0.11f, 1};
const Color kTitle{1, 0.8f, 0.3f, 1};
const Color kText{0.9f, 0.92f, 0.95f, 1};
const Color kAccept{0.2f, 0.62f, 0.3f, 1};
const Color kWithdraw{0.7f, 0.3f, 0.25f, 1};
const Color kClose{0.45f, 0.45f, 0.5f, 1};
const Color kOpener{0.2f, 0.45f, 0.75f, 0.9f};

// The card leaves the screen's edges free so it reads as a card over the menu; the text fills what the
// title and the button row leave.
constexpr float kCardWidth = 1040, kCardHeight = 640;
constexpr float kTextWidth = kCardWidth - 80, kTextHeight = 440;
constexpr int kTextSize = 19;
constexpr float kButtonWidth = 220, kButtonHeight = 60, kButtonGap = 30, kButtonRowY = 50;
constexpr float kOpenerWidth = 200, kOpenerHeight = 60, kOpenerMargin = 16;
// The menus show a banner along the bottom of the screen (up to 90 pixels high on phones); the opener
// stands in the corner just above it, where a finger can still reach it.
constexpr float kBannerRoom = 90;

// A button of the card's bottom row, `slot` places from the middle (negative: to the left).
eng::Button* rowButton(eng::Scene& scene, Object* card, const std::string& name, float slot, Color color,
                       const std::string& caption) {
    const UiPlace place{{0.5f, 0}, {slot * (kButtonWidth + kButtonGap), kButtonRowY}, {kButtonWidth, kButtonHeight}};
    return uiButton(scene, card, name, place, color, caption, 24);
}

}  // namespace

Object* buildPrivacyCard(eng::Scene& scene, Object* parent, PrivacyPanelSwitch& toggle, Privacy_PolicyUIText& text) {
    Object* panel = uiGroup(scene, parent, "PrivacyPanel");
    panel->addComponent<eng::Image>()->color = kShade;
    Object* card = uiPanel(scene, panel, "card", {{0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight}}, kCard);
    uiLabel(scene, card, "title", {{0.5f, 1}, {0, -40}, {kTextWidth, 50}}, 36, "PRIVACY POLICY")->color = kTitle;

    eng::Text* label = uiLabel(scene, card, "privacytext",
                               {{0.5f, 1}, {0, -80 - kTextHeight / 2}, {kTextWidth, kTextHeight}}, kTextSize);
    label->alignment = eng::TextAnchor::UpperLeft;
    label->color = kText;
    text.privacyUI.push_back(label);

    toggle.panel = panel;
    rowButton(scene, card, "ClosePrivacy", 1, kClose, "CLOSE")
        ->onClick.bind(&toggle, &PrivacyPanelSwitch::ClosePrivacy);
    panel->setActive(false);
    return panel;
}

Object* buildPrivacyPanel(eng::Scene& scene, Object* canvas) {
    Object* holder = uiGroup(scene, canvas, "PrivacyPolicy");
    auto* text = holder->addComponent<Privacy_PolicyUIText>();
    auto* toggle = holder->addComponent<PrivacyPanelSwitch>();

    const UiPlace opener{{0, 0},
                         {kOpenerMargin + kOpenerWidth / 2, kBannerRoom + kOpenerMargin + kOpenerHeight / 2},
                         {kOpenerWidth, kOpenerHeight}};
    uiButton(scene, holder, "OpenPrivacy", opener, kOpener, "PRIVACY", 24)
        ->onClick.bind(toggle, &PrivacyPanelSwitch::OpenPrivacy);

    Object* panel = buildPrivacyCard(scene, holder, *toggle, *text);
    // Disabled: it only answers the consent buttons; the first scene's start must not run here.
    auto* consent = panel->addComponent<AdsConsentFirstController>();
    consent->setEnabled(false);
    Object* card = panel->findChild("card");
    rowButton(scene, card, "On_withdraw", -1, kWithdraw, "WITHDRAW")
        ->onClick.bind(consent, &AdsConsentFirstController::On_withdraw);
    rowButton(scene, card, "On_consentokMainbutton", 0, kAccept, "ACCEPT")
        ->onClick.bind(consent, &AdsConsentFirstController::On_consentokMainbutton);
    return panel;
}

}  // namespace game
