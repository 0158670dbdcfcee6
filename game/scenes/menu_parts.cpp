/*
 * Supplies the building blocks that menu screens are put together from: the canvas with its
 * backdrop, the title, buttons that slide in, locked tiles, and hidden panels with a shade. Each
 * function creates its objects under the parent it is given and returns what the caller needs to
 * bind or store, keeping no state of its own. The canvas comes first, since the rest hangs from
 * it, and creation order matters because later siblings are drawn over earlier ones. The loading
 * parts build on the general panel: loadingPanel makes the card and loadingBar fills it.
 */
#include "game/scenes/menu_parts.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/media/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/menus/tween_buttons.h"
#include "game/scenes/scene_ads.h"
#include "game/scenes/ui_parts.h"

namespace game {

namespace {

using eng::Color;
using eng::Object;

constexpr Color kBackdrop{0.07f, 0.09f, 0.15f, 1};
constexpr Color kBackdropBand{0.11f, 0.14f, 0.23f, 1};
constexpr Color kShade{0, 0, 0, 0.6f};
constexpr Color kLockCover{0.02f, 0.02f, 0.04f, 0.9f};
constexpr Color kLockMetal{0.78f, 0.78f, 0.82f, 1};
constexpr Color kLockKeyhole{0.1f, 0.1f, 0.12f, 1};

// A padlock from plain boxes: a shackle of three bars over a body with a keyhole.
void padlock(eng::Scene& scene, Object* cover, eng::Vec2 at) {
    // The pieces are placed relative to this element, so `at` moves the whole lock. The side bars
    // reach down to y = 3 and the body up to y = 10, an overlap that leaves no gap between them;
    // the top bar's half width of 21 meets the outer edges of the side bars (17 + 4).
    Object* lock = uiElement(scene, cover, "padlock", {{0.5f, 0.5f}, at, {56, 64}});
    uiPanel(scene, lock, "shackleLeft", {{0.5f, 0.5f}, {-17, 18}, {8, 30}}, kLockMetal);
    uiPanel(scene, lock, "shackleRight", {{0.5f, 0.5f}, {17, 18}, {8, 30}}, kLockMetal);
    uiPanel(scene, lock, "shackleTop", {{0.5f, 0.5f}, {0, 32}, {42, 8}}, kLockMetal);
    uiPanel(scene, lock, "body", {{0.5f, 0.5f}, {0, -10}, {56, 40}}, kLockMetal);
    uiPanel(scene, lock, "keyhole", {{0.5f, 0.5f}, {0, -8}, {8, 16}}, kLockKeyhole);
}

}  // namespace

Object* menuCanvas(eng::Scene& scene, const std::string& name) {
    Object* canvas = scene.createObject(name);
    canvas->addComponent<eng::RectTransform>();
    canvas->addComponent<eng::Canvas>();
    canvas->addComponent<eng::AudioSource>();
    // Made before anything else on the canvas, so that whatever a screen adds later lies over it.
    Object* backdrop = uiGroup(scene, canvas, "backdrop");
    backdrop->addComponent<eng::Image>()->color = kBackdrop;
    // Covers the top 140 units; the title and the BACK button are centred on the same height, 70
    // below the edge.
    uiPanel(scene, backdrop, "band", {{0.5f, 1}, {0, -70}, {1280, 140}}, kBackdropBand);
    return canvas;
}

eng::Text* menuTitle(eng::Scene& scene, Object* canvas, const std::string& title) {
    eng::Text* text = uiLabel(scene, canvas, "title", {{0.5f, 1}, {0, -70}, {800, 100}}, 60, title);
    text->color = menu_colors::kGold;
    return text;
}

eng::Button* menuBackButton(eng::Scene& scene, Object* canvas) {
    return uiButton(scene, canvas, "OnBtnBack", {{0, 1}, {100, -70}, {160, 70}}, menu_colors::kLeave, "BACK", 28);
}

// `place` must be the one the button was built with, because the resting position is taken from it
// and not from the button. Only the first character of `axis` picks the direction here: 'x' is
// horizontal, anything else vertical.
void slideIn(Object* button, const UiPlace& place, const char* axis, float offset, float delay) {
    const bool alongX = axis[0] == 'x';
    auto* slide = button->addComponent<tweenButtons>();
    slide->checkAxis = axis;
    slide->position = alongX ? place.position.x : place.position.y;
    slide->delay = delay;
    // Only the chosen axis is shifted. A button resting at y = 90 with an offset of 700 starts at
    // y = 790, while the tween's target stays 90.
    eng::Vec2 away = place.position;
    (alongX ? away.x : away.y) += offset;
    button->getComponent<eng::RectTransform>()->setAnchoredPosition(away);
}

eng::Button* lockedTile(eng::Scene& scene, Object* parent, const std::string& name, const UiPlace& place, Color color,
                        const std::string& caption, const std::string& number) {
    Object* tile = uiPanel(scene, parent, name, place, color);
    auto* button = tile->addComponent<eng::Button>();
    // Being pressable and showing the lock are separate states: unlocking a tile takes both
    // setting this flag and hiding the "lock" child.
    button->interactable = false;
    // The caption and number are the tile's own text, so the lock, which must be the first child,
    // is drawn over them.
    auto* text = tile->addComponent<eng::Text>();
    text->fontSize = 30;
    text->color = Color::white();
    text->alignment = eng::TextAnchor::MiddleCenter;
    // The size tag enlarges the number alone; the caption keeps the font size of 30 set above.
    text->setText(caption + "\n<size=96>" + number + "</size>");
    Object* cover = uiGroup(scene, tile, "lock");
    cover->addComponent<eng::Image>()->color = kLockCover;
    padlock(scene, cover, {0, 18});
    // The padlock is raised by 18, which puts the bottom of its body at y = -12, and this label's
    // top edge is at y = -20, so the two stay apart.
    uiLabel(scene, cover, "locked", {{0.5f, 0.5f}, {0, -38}, {place.size.x, 36}}, 26, "LOCKED");
    return button;
}

MenuPanel menuPanel(eng::Scene& scene, Object* canvas, const std::string& name, eng::Vec2 cardSize,
                    const std::string& title) {
    Object* shade = uiGroup(scene, canvas, name);
    shade->addComponent<eng::Image>()->color = kShade;
    Object* card = uiPanel(scene, shade, "card", {{0.5f, 0.5f}, {0, 0}, cardSize}, menu_colors::kCard);
    eng::Text* heading = uiLabel(scene, card, "title", {{0.5f, 1}, {0, -50}, {cardSize.x - 40, 60}}, 44, title);
    heading->color = menu_colors::kGold;
    // Hiding the shade hides the card and everything callers put on it afterwards, so they can go
    // on building the panel without it showing.
    shade->setActive(false);
    return {shade, card};
}

MenuPanel loadingPanel(eng::Scene& scene, Object* canvas) {
    // The card takes the full reference size, so it covers the shade and the screen beneath it.
    const MenuPanel loading =
        menuPanel(scene, canvas, "loading", {eng::RectTransform::kReferenceWidth, eng::RectTransform::kReferenceHeight},
                  "LOADING");
    addLoadingAd(loading.panel);
    return loading;
}

LoadingBar loadingBar(eng::Scene& scene, Object* card) {
    auto* bar =
        uiElement(scene, card, "loadingSlider", {{0.5f, 0.5f}, {0, -20}, {800, 44}})->addComponent<eng::Slider>();
    // With this range a progress fraction can be set on the bar as it is, without scaling.
    bar->setRange(0, 1);
    return {bar, uiLabel(scene, card, "loadingText", {{0.5f, 0.5f}, {0, -100}, {300, 60}}, 24, "")};
}

}  // namespace game
