/*
 * Builds the main menu's rating panel and more-apps panel and stores the objects that must be
 * shown or hidden later in the fields of the MainMenuScript it is given. Presses go back to that
 * same component through the bindings made here, except the two store links, which call static
 * functions. Both panels are built first; a last pass then walks their finished button trees and
 * gives each button the click sound, so a button added to either panel gets it without further
 * wiring.
 */
#include "game/scenes/main_menu_panels.h"

#include <string>
#include <tuple>

#include "engine/core/object.h"
#include "engine/media/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app_settings/a_game_utils.h"
#include "game/menus/main_menu_script.h"
#include "game/scenes/menu_parts.h"
#include "game/scenes/star_sprite.h"
#include "game/scenes/ui_parts.h"

namespace game {

namespace {

using eng::Color;
using eng::Object;

constexpr int kStars = 5;
constexpr float kStarSide = 84, kStarGap = 16;
constexpr Color kEmptyStar{0.35f, 0.37f, 0.42f, 1};

// Star buttons in a row, each an empty star with its filled one over it, hidden.
void buildStars(eng::Scene& scene, Object* card, MainMenuScript& panels) {
    // One sprite serves both pictures of every star; only the tint tells empty from filled.
    const auto sprite = starSprite();
    // Centre of the first star, chosen so that the row is centred on the card: -(5 * 84 + 4 * 16)
    // / 2 + 42 = -200, and steps of 100 then give -200, -100, 0, 100 and 200.
    float x = -(kStars * kStarSide + (kStars - 1) * kStarGap) / 2 + kStarSide / 2;
    for (int i = 0; i < kStars; ++i, x += kStarSide + kStarGap) {
        Object* star = uiElement(scene, card, "ActivateStars(" + std::to_string(i) + ")",
                                 {{0.5f, 0.5f}, {x, 20}, {kStarSide, kStarSide}});
        // The bound argument is the star's index from 0 to 4, the same index its pictures get in
        // EmptyStars and FilledStars, because both lists grow once per pass.
        star->addComponent<eng::Button>()->onClick.bind(&panels, &MainMenuScript::ActivateStars, i);
        // The empty picture is made first so that the filled one, a later sibling, covers it when
        // shown.
        for (auto [name, color, list] : {std::tuple{"emptyStar", kEmptyStar, &panels.EmptyStars},
                                         std::tuple{"filledStar", menu_colors::kGold, &panels.FilledStars}}) {
            Object* picture = uiGroup(scene, star, name);
            auto* image = picture->addComponent<eng::Image>();
            image->sprite = sprite;
            image->color = color;
            list->push_back(picture);
        }
        // The last entry is the filled picture just added. Only the picture is hidden; the button
        // sits on its parent and stays active.
        panels.FilledStars.back()->setActive(false);
    }
}

void buildRatingPanel(eng::Scene& scene, Object* canvas, MainMenuScript& panels) {
    const MenuPanel rate = menuPanel(scene, canvas, "RateUsPanel", {680, 470}, "RATE US");
    panels.RateUsPanel = rate.panel;
    uiLabel(scene, rate.card, "question", {{0.5f, 1}, {0, -115}, {600, 40}}, 28, "How do you like the game?");
    buildStars(scene, rate.card, panels);

    // The thanks and the submit button are centred on the same point of the card and both start
    // hidden, so they overlap if both are active at once.
    eng::Text* thanks =
        uiLabel(scene, rate.card, "ThanksText", {{0.5f, 0}, {0, 130}, {600, 40}}, 26, "Thank you for your rating!");
    panels.ThanksText = &thanks->object();
    thanks->object().setActive(false);

    // The store actions are static, with no component to bind them to; the menu's buttons are never
    // copied, so a listener that copies leave behind is all they need.
    eng::Button* submit = uiButton(scene, rate.card, "rateUsLink", {{0.5f, 0}, {0, 130}, {300, 56}}, menu_colors::kGo,
                                   "RATE IN STORE", 24);
    // One press has two effects, the store link and OnCancel, each registered as its own listener.
    submit->onClick.addListener(&AGameUtils::rateUsLink);
    submit->onClick.bind(&panels, &MainMenuScript::OnCancel);
    panels.submitButton = &submit->object();
    submit->object().setActive(false);

    uiButton(scene, rate.card, "OnReset", {{0.5f, 0}, {-150, 50}, {200, 56}}, menu_colors::kPlain, "CLEAR", 24)
        ->onClick.bind(&panels, &MainMenuScript::OnReset);
    uiButton(scene, rate.card, "OnCancel", {{0.5f, 0}, {150, 50}, {200, 56}}, menu_colors::kLeave, "CLOSE", 24)
        ->onClick.bind(&panels, &MainMenuScript::OnCancel);
}

void buildMoreAppsPanel(eng::Scene& scene, Object* canvas, MainMenuScript& panels) {
    const MenuPanel more = menuPanel(scene, canvas, "MoreAppsPanel", {680, 360}, "MORE GAMES");
    panels.MoreAppsPanel = more.panel;
    uiLabel(scene, more.card, "invitation", {{0.5f, 0.5f}, {0, 20}, {600, 80}}, 28,
            "More games from our studio\nare waiting in the store.");
    uiButton(scene, more.card, "moreAppsLink", {{0.5f, 0}, {-150, 60}, {240, 60}}, menu_colors::kGo, "OPEN STORE", 24)
        ->onClick.addListener(&AGameUtils::moreAppsLink);
    uiButton(scene, more.card, "OnCancel", {{0.5f, 0}, {150, 60}, {240, 60}}, menu_colors::kLeave, "CLOSE", 24)
        ->onClick.bind(&panels, &MainMenuScript::OnCancel);
}

}  // namespace

// The listener keeps a shared hold on the clip but only a reference to the audio source, and tests
// both at each press. A canvas without a source, or a null clip, therefore leaves the button
// silent while its other listeners work as usual.
void addClick(eng::Button& button, Object* canvas, const std::shared_ptr<const eng::AudioClip>& click) {
    button.onClick.addListener([source = eng::Ref<eng::AudioSource>(canvas->getComponent<eng::AudioSource>()), click] {
        if (source && click) source->playOneShot(click);
    });
}

void buildMainMenuPanels(eng::Scene& scene, Object* canvas, MainMenuScript& panels,
                         const std::shared_ptr<const eng::AudioClip>& click) {
    // Both builders must run before the loop below, which reads the panel fields they fill.
    buildRatingPanel(scene, canvas, panels);
    buildMoreAppsPanel(scene, canvas, panels);
    // The panels are already inactive here, as is the submit button inside one of them, so the
    // search has to be told to include inactive objects; without that these buttons would get no
    // sound.
    for (Object* panel : {panels.RateUsPanel.get(), panels.MoreAppsPanel.get()})
        for (eng::Button* button : panel->getComponentsInChildren<eng::Button>(true)) addClick(*button, canvas, click);
}

}  // namespace game
