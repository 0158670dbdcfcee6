#include "game/scenes/first_run_scene.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/consent/ads_consent_first_controller.h"
#include "game/consent/game_id.h"
#include "game/consent/privacy_panel_switch.h"
#include "game/consent/privacy_policy_ui_text.h"
#include "game/scenes/ad_facade_object.h"
#include "game/scenes/privacy_panel.h"
#include "game/scenes/scene_shapes.h"

namespace game {

namespace {

using eng::Object;
using PageHandler = void (AdsConsentFirstController::*)();

// Where the consent pictures draw their controls, in canvas pixels from the bottom-left corner of the
// full-screen picture (the pictures are 1280 x 720): scripts/consent_files/generate_consent_files.py
// draws them at these places. Each zone is a little larger than what it covers, for fingers.
constexpr UiPlace kCheckBoxRow{{0, 0}, {570, 248}, {860, 90}};
constexpr UiPlace kPrivacyLink{{0, 0}, {355, 147}, {430, 56}};
constexpr UiPlace kOkButton{{0, 0}, {1090, 80}, {230, 100}};

// A full-screen picture panel: its image stays off until its picture is on it (the image's colour tints
// the picture, so it is left white).
Object* picturePanel(eng::Scene& scene, Object* canvas, const std::string& name) {
    Object* panel = uiGroup(scene, canvas, name);
    panel->addComponent<eng::Image>()->setEnabled(false);
    return panel;
}

// A see-through button over a control that the page's picture draws.
void pictureButton(eng::Scene& scene, Object* page, const std::string& name, const UiPlace& place,
                   AdsConsentFirstController& controller, PageHandler handler) {
    uiElement(scene, page, name, place)->addComponent<eng::Button>()->onClick.bind(&controller, handler);
}

// A consent page, hidden.
Object* consentPage(eng::Scene& scene, Object* canvas, const std::string& name, AdsConsentFirstController& controller,
                    const char* checkBoxHandlerName, PageHandler checkBoxHandler, PrivacyPanelSwitch& privacy) {
    Object* page = picturePanel(scene, canvas, name);
    pictureButton(scene, page, checkBoxHandlerName, kCheckBoxRow, controller, checkBoxHandler);
    pictureButton(scene, page, "On_consentokbutton", kOkButton, controller,
                  &AdsConsentFirstController::On_consentokbutton);
    uiElement(scene, page, "OpenPrivacy", kPrivacyLink)
        ->addComponent<eng::Button>()
        ->onClick.bind(&privacy, &PrivacyPanelSwitch::OpenPrivacy);
    page->setActive(false);
    return page;
}

}  // namespace

void buildFirstRunScene(eng::Scene& scene) {
    addAdFacade(scene);
    scene.createObject("GameId")->addComponent<GameId>()->gameid = kGameFolder;

    Object* canvas = scene.createObject("ConsentCanvas");
    canvas->addComponent<eng::RectTransform>();
    canvas->addComponent<eng::Canvas>();
    auto* controller = canvas->addComponent<AdsConsentFirstController>();
    // The privacy text is loaded with the scene while consent is asked; the pages' links open its card.
    auto* privacyText = canvas->addComponent<Privacy_PolicyUIText>();
    auto* privacy = canvas->addComponent<PrivacyPanelSwitch>();

    controller->UserSplash = picturePanel(scene, canvas, "UserSplash");
    controller->consentad_untickpanel =
        consentPage(scene, canvas, "consentad_untickpanel", *controller, "On_tickbutton",
                    &AdsConsentFirstController::On_tickbutton, *privacy);
    controller->consenttad_tickpanel =
        consentPage(scene, canvas, "consenttad_tickpanel", *controller, "On_Untickbutton",
                    &AdsConsentFirstController::On_Untickbutton, *privacy);
    // Last, so the card lies over the pages.
    buildPrivacyCard(scene, canvas, *privacy, *privacyText);
}

}  // namespace game
