#pragma once

namespace eng {
class Object;
class Scene;
}  // namespace eng
namespace game {
class PrivacyPanelSwitch;
}
class Privacy_PolicyUIText;

namespace game {

/// The privacy text's panel for a screen of the game (the main menu): a PRIVACY button of 200 x 60 in
/// the bottom-left corner of `canvas`, above a banner's strip (`OpenPrivacy`), opens a hidden card with the deciphered
/// privacy text, WITHDRAW (`On_withdraw`: "ConsentAd" = 0, so the next start asks again), ACCEPT
/// (`On_consentokMainbutton`: "ConsentAd" = 1) and CLOSE (`ClosePrivacy`).
///
/// The consent buttons go to a disabled `AdsConsentFirstController` on the panel, so the first scene's
/// start never runs here. The text comes through a `Privacy_PolicyUIText` on the object "PrivacyPolicy"
/// beside the card, which starts with the screen: read once a run, shown again from memory after.
/// Returns the card's panel (hidden; shown, it covers the screen and takes its taps). Build it after the
/// rest of `canvas`, so the card lies over it.
eng::Object* buildPrivacyPanel(eng::Scene& scene, eng::Object* canvas);

/// The hidden card itself, without the consent buttons, under `parent`: its label is filled by `text`,
/// `toggle` opens it and its CLOSE button (`ClosePrivacy`) closes it. The first scene's consent pages
/// open it from their privacy link. Returns the panel.
eng::Object* buildPrivacyCard(eng::Scene& scene, eng::Object* parent, PrivacyPanelSwitch& toggle,
                              Privacy_PolicyUIText& text);

}  // namespace game
