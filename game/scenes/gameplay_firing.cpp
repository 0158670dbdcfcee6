#include "game/scenes/gameplay_firing.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/media/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "game/player/rocketbombing.h"
#include "game/player/weapon_controller.h"
#include "game/scenes/aim_marker.h"
#include "game/scenes/gameplay_forms.h"
#include "game/scenes/gameplay_hud.h"
#include "game/scenes/packaged_sound.h"
#include "game/scenes/rocket.h"
#include "game/scenes/sounds.h"
#include "game/scenes/ui_parts.h"
#include "game/scenes/weapons.h"

namespace game {

namespace {

using eng::Color;
using eng::Object;

const Color kFireButton{0.85f, 0.18f, 0.14f, 0.85f};
const Color kWeaponFireButton{0.75f, 0.3f, 0.55f, 0.85f};

// Every form fires copies of one rocket template, returned for the scene to arm.
eng::Object* armForms(eng::Scene& scene, const GameplayForms& forms) {
    eng::Object* rocket = buildRocketTemplate(scene);
    const auto launchSound = packagedSound(scene, sounds::kRocket);
    for (Object* form : forms.players) {
        Object* nozzle = form->findChild("rocketnozzle");
        auto* launcher = nozzle->addComponent<Rocketbombing>();
        launcher->bullet = rocket->getComponent<eng::RigidBody>();
        launcher->muzzlePoint = nozzle;
        launcher->speed = kRocketSpeed;
        launcher->rocketsound = launchSound;
        launcher->player = nozzle->addComponent<eng::AudioSource>();
    }
    return rocket;
}

WeaponController* buildWeaponSelector(eng::Scene& scene, const GameplayForms& forms, Object& hub) {
    const GameplayWeapons weapons = buildWeapons(scene, *forms.players[0]);
    auto* selector = hub.addComponent<WeaponController>();
    selector->WeaponLists.assign(weapons.launchers.begin(), weapons.launchers.end());
    selector->roboweaponlist.assign(weapons.robotModels.begin(), weapons.robotModels.end());
    selector->images = weapons.icons;
    return selector;
}

// Where the right thumb is: a rocket beside hover and take-off, held weapon fire above hover; the
// weapon button above the joystick on the left, clear of the notice in the middle.
void buildButtons(eng::Scene& scene, const GameplayHud& hud, RoboTransformControler_Vorn17& controller,
                  WeaponController& selector) {
    const eng::Vec2 bottomLeft{0, 0}, bottomRight{1, 0};
    eng::Button* fire =
        uiButton(scene, hud.gameControls, "onfire", {bottomRight, {-260, 555}, {120, 120}}, kFireButton, "FIRE", 26);
    fire->onClick.bind(&controller, &RoboTransformControler_Vorn17::onfire);

    // Out of the game controls, as take-off and land are: a transformation hides those, and a finger
    // (or key) let go over a hidden button would leave the weapon firing.
    eng::Button* hold =
        uiButton(scene, hud.canvas, "onfireweapon", {bottomRight, {-110, 585}, {130, 84}}, kWeaponFireButton, "SHOOT");
    hold->onPointerDown.bind(&selector, &WeaponController::onfireweapon, true);
    hold->onPointerUp.bind(&selector, &WeaponController::onfireweapon, false);

    eng::Button* change = uiButton(scene, hud.gameControls, "changeweaponsystem", {bottomLeft, {110, 370}, {100, 100}},
                                   Color::white(), "");
    change->onClick.bind(&selector, &WeaponController::changeweaponsystem);
    change->getComponent<eng::Image>()->sprite = selector.images.front();
    selector.weaponsbuttons = &change->object();
}

void buildCrosshair(eng::Scene& scene, const GameplayHud& hud, RoboTransformControler_Vorn17& controller) {
    Object* canvas = scene.createObject("AimCanvas");
    canvas->addComponent<eng::Canvas>()->sortingOrder = -1;  // over the world, under the HUD and panels
    canvas->addComponent<eng::RectTransform>();
    Object* mark = uiElement(scene, canvas, "crosshair", {{0, 0}, {640, 360}, {48, 48}});
    auto* reticle = mark->addComponent<eng::Image>();
    reticle->sprite = reticleSprite();
    auto* marker = canvas->addComponent<AimMarker>();
    marker->controller = &controller;
    marker->reticle = reticle;
    marker->gameControls = hud.gameControls;
}

}  // namespace

eng::Object* buildGameplayFiring(eng::Scene& scene, const GameplayForms& forms, const GameplayHud& hud,
                                 RoboTransformControler_Vorn17& controller) {
    eng::Object* rocket = armForms(scene, forms);
    WeaponController* selector = buildWeaponSelector(scene, forms, controller.object());
    buildButtons(scene, hud, controller, *selector);
    buildCrosshair(scene, hud, controller);
    return rocket;
}

}  // namespace game
