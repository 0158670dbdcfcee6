#include "game/scenes/main_menu_scene.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app_settings/a_game_utils.h"
#include "game/menus/main_menu_script.h"
#include "game/menus/main_menu_vorn17.h"
#include "game/scenes/ad_facade_object.h"
#include "game/scenes/cross_promo_icon.h"
#include "game/scenes/main_menu_panels.h"
#include "game/scenes/menu_parts.h"
#include "game/scenes/messaging_object.h"
#include "game/scenes/packaged_sound.h"
#include "game/scenes/privacy_panel.h"
#include "game/scenes/promo_client.h"
#include "game/scenes/scene_ads.h"
#include "game/scenes/sounds.h"
#include "game/scenes/ui_parts.h"

namespace game {

namespace {

using eng::Object;
using Handler = void (MainMenu_Vorn17::*)();

// The main column slides in from the left one button after another, the side buttons from the right
// after it. The bottom-left corner is the PRIVACY button's.
constexpr float kColumnWidth = 380, kColumnSlide = -900, kSideSlide = 400;
constexpr float kFirstDelay = 0.1f, kDelayStep = 0.12f;

struct MenuButton {
    const char* name;
    const char* caption;
    eng::Color color;
    float y;
    float height;
    Handler handler;
    /// The menu's field that holds the button, if one does.
    eng::Ref<Object> MainMenu_Vorn17::*field;
    /// What the button opens outside the game after the menu's handler, if anything.
    void (*leave)();
};

eng::Button* columnButton(eng::Scene& scene, Object* canvas, MainMenu_Vorn17& menu, const MenuButton& spec,
                          float delay) {
    const UiPlace place{{0.5f, 0.5f}, {0, spec.y}, {kColumnWidth, spec.height}};
    eng::Button* button = uiButton(scene, canvas, spec.name, place, spec.color, spec.caption, 34);
    button->onClick.bind(&menu, spec.handler);
    slideIn(&button->object(), place, "x", kColumnSlide, delay);
    return button;
}

void buildCoins(eng::Scene& scene, Object* canvas, MainMenu_Vorn17& menu) {
    Object* counter = uiPanel(scene, canvas, "Coins", {{1, 1}, {-150, -70}, {240, 76}}, menu_colors::kCard);
    eng::Text* caption = uiLabel(scene, counter, "caption", {{0.5f, 1}, {0, -18}, {220, 28}}, 20, "COINS");
    caption->color = menu_colors::kGold;
    menu.coins = uiLabel(scene, counter, "coins", {{0.5f, 0}, {0, 26}, {220, 40}}, 34, "0");
}

void buildExitDialog(eng::Scene& scene, Object* canvas, MainMenu_Vorn17& menu) {
    const MenuPanel exit = menuPanel(scene, canvas, "dialogexit", {560, 300}, "EXIT");
    menu.dialogexit = exit.panel;
    uiLabel(scene, exit.card, "question", {{0.5f, 0.5f}, {0, 20}, {500, 50}}, 30, "Do you really want to quit?");
    uiButton(scene, exit.card, "ButtonYes", {{0.5f, 0}, {-120, 60}, {200, 64}}, menu_colors::kWarm, "YES", 28)
        ->onClick.bind(&menu, &MainMenu_Vorn17::ButtonYes);
    uiButton(scene, exit.card, "ButtonNo", {{0.5f, 0}, {120, 60}, {200, 64}}, menu_colors::kGo, "NO", 28)
        ->onClick.bind(&menu, &MainMenu_Vorn17::ButtonNo);
}

void buildSideButtons(eng::Scene& scene, Object* canvas, MainMenuScript& panels,
                      const std::shared_ptr<const eng::AudioClip>& click, float delay) {
    struct Side {
        const char* name;
        const char* caption;
        float y;
        void (MainMenuScript::*handler)();
    };
    for (const Side& side : {Side{"RateUs", "RATE US", 50, &MainMenuScript::RateUs},
                             Side{"moreApp", "MORE GAMES", -50, &MainMenuScript::moreApp}}) {
        const UiPlace place{{1, 0.5f}, {-160, side.y}, {250, 76}};
        eng::Button* button = uiButton(scene, canvas, side.name, place, menu_colors::kWarm, side.caption, 28);
        button->onClick.bind(&panels, side.handler);
        addClick(*button, canvas, click);
        slideIn(&button->object(), place, "x", kSideSlide, delay);
        delay += kDelayStep;
    }
}

}  // namespace

void buildMainMenuScene(eng::Scene& scene) {
    addAdFacade(scene);
    addMessaging(scene);
    addPromoClient(scene);
    Object* canvas = menuCanvas(scene, "MainMenu");
    auto* menu = canvas->addComponent<MainMenu_Vorn17>();
    menu->buttonSound = packagedSound(scene, sounds::kClick);
    menuTitle(scene, canvas, "VORN17");
    buildCoins(scene, canvas, *menu);

    const MenuButton column[] = {
        {"Play", "PLAY", menu_colors::kGo, 130, 100, &MainMenu_Vorn17::Play, &MainMenu_Vorn17::play, nullptr},
        {"MoreApps", "MORE APPS", menu_colors::kPlain, 15, 80, &MainMenu_Vorn17::MoreApps, nullptr,
         &AGameUtils::moreAppsLink},
        {"FeedBack", "FEEDBACK", menu_colors::kPlain, -85, 80, &MainMenu_Vorn17::FeedBack, &MainMenu_Vorn17::feedback,
         &AGameUtils::SendFeedbackMail},
        {"Exit", "EXIT", menu_colors::kLeave, -185, 80, &MainMenu_Vorn17::Exit, &MainMenu_Vorn17::exitbt, nullptr},
    };
    float delay = kFirstDelay;
    for (const MenuButton& spec : column) {
        eng::Button* button = columnButton(scene, canvas, *menu, spec, delay);
        delay += kDelayStep;
        if (spec.field) menu->*spec.field = &button->object();
        // The store's list and the feedback mail are static actions, with no component to bind them
        // to; the menu's buttons are never copied, so a listener that copies leave behind will do.
        if (spec.leave) button->onClick.addListener(spec.leave);
    }

    auto* panels = canvas->addComponent<MainMenuScript>();
    buildSideButtons(scene, canvas, *panels, menu->buttonSound, delay);
    addMainMenuAds(scene, canvas);
    // Left of the column, clear of it, of PRIVACY in the corner and of the banner strip; the slide to the
    // next game moves it one icon width further left.
    addCrossPromoIcon(scene, canvas, {{0, 0.5f}, {240, 20}, {128, 128}});
    // Before the menu's own panels: the PRIVACY button must lie under their shades when they open,
    // and the privacy card's shade covers every button that could open one of them.
    Object* privacy = buildPrivacyPanel(scene, canvas);
    buildExitDialog(scene, canvas, *menu);
    buildMainMenuPanels(scene, canvas, *panels, menu->buttonSound);
    addMainMenuPanelAds(scene, menu->dialogexit, privacy);
}

}  // namespace game
