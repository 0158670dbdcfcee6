/*
 * Lays out the in-play interface on one canvas and returns pointers to the pieces the rest of the
 * scene needs. The canvas comes first, because the top bar, the controls, the joystick and the
 * notice all hang from it. Form, hover and flight buttons are bound to the controller as they are
 * made, so it must exist beforehand. The pause button is left unbound, and the labels other than
 * the notice's are created without text. buildGamePlayScene then passes the returned pointers to
 * the controller, the dialogs and the level timer.
 */
#include "game/scenes/gameplay_hud.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "game/scenes/scene_shapes.h"
#include "game/scenes/ui_parts.h"
#include "platform/joystick/virtual_joystick.h"

namespace game {

namespace {

using eng::Color;
using eng::Object;

const Color kPanel{0.05f, 0.07f, 0.1f, 0.55f};
const Color kFormButton{0.2f, 0.45f, 0.75f, 0.85f};
const Color kFlyButton{0.95f, 0.55f, 0.15f, 0.85f};
const Color kStick{1, 1, 1, 0.3f};

// Fixed is deduced from both the handler's parameters and args, and the two must agree exactly.
// That is why a form name is passed as std::string: a bare const char* would not compile against a
// std::string parameter.
template <class... Fixed>
Object* controlButton(eng::Scene& scene, Object* parent, const std::string& name, const UiPlace& place, Color color,
                      const char* caption, RoboTransformControler_Vorn17& controller,
                      void (RoboTransformControler_Vorn17::*handler)(Fixed...), Fixed... args) {
    eng::Button* button = uiButton(scene, parent, name, place, color, caption);
    button->onClick.bind(&controller, handler, args...);
    return &button->object();
}

void buildTopBar(eng::Scene& scene, GameplayHud& hud) {
    const eng::Vec2 topLeft{0, 1}, top{0.5f, 1}, topRight{1, 1};
    // Bound to the level timer's pause by the scene.
    hud.pauseButton = &uiButton(scene, hud.canvas, "Pasue", {topLeft, {60, -55}, {80, 80}}, kPanel, "II")->object();
    Object* levelPanel = uiPanel(scene, hud.canvas, "levelpanel", {topLeft, {210, -55}, {190, 64}}, kPanel);
    hud.level = uiLabel(scene, levelPanel, "leveltext", {{0.5f, 0.5f}, {0, 0}, {190, 64}}, 30);
    hud.timeBackground = uiPanel(scene, hud.canvas, "timebg", {top, {0, -50}, {220, 72}}, kPanel);
    // A child of the time background, so it disappears with it; the statement below hangs from the
    // canvas and does not.
    hud.time = uiLabel(scene, hud.timeBackground, "timeTM", {{0.5f, 0.5f}, {0, 0}, {220, 72}}, 40);
    hud.statement = uiLabel(scene, hud.canvas, "totalstatementtext", {top, {0, -118}, {560, 48}}, 30);
    Object* counterPanel = uiPanel(scene, hud.canvas, "carspanel", {topRight, {-115, -55}, {190, 64}}, kPanel);
    hud.totalCars = uiLabel(scene, counterPanel, "TotalCarstext", {{0.5f, 0.5f}, {0, 0}, {190, 64}}, 34);
}

void buildControls(eng::Scene& scene, GameplayHud& hud, RoboTransformControler_Vorn17& controller) {
    using C = RoboTransformControler_Vorn17;
    const eng::Vec2 bottom{0.5f, 0}, bottomRight{1, 0};
    hud.gameControls = uiGroup(scene, hud.canvas, "GameControls");
    struct FormButton {
        const char* form;
        const char* caption;
    };
    // The form strings equal the object names in buildGameplayForms and keep the same order; each
    // is both part of the button's name and the handler's argument.
    const FormButton forms[] = {
        {"robot", "ROBOT"}, {"car", "CAR"}, {"bike", "BIKE"}, {"helicopter", "HELI"}, {"plane", "PLANE"}};
    // Between the vehicle's steering (bottom left) and its pedals (bottom right), so no two overlap.
    float x = -216;
    for (const FormButton& f : forms) {
        controlButton(scene, hud.gameControls, std::string("start_transformationto_Obj(") + f.form + ")",
                      {bottom, {x, 66}, {96, 96}}, kFormButton, f.caption, controller, &C::start_transformationto_Obj,
                      std::string(f.form));
        x += 108;
    }
    // Above take-off and land, where the thumb already is; clear of the notice in the middle.
    hud.hoverButton =
        controlButton(scene, hud.gameControls, "off_playertranslate", {bottomRight, {-110, 480}, {100, 100}},
                      kFlyButton, "HOVER", controller, &C::off_playertranslate);

    // Take-off and land stay out of the game controls: landing must stay possible during the climb,
    // while the rest of the interface is away.
    hud.flyButtons.push_back(controlButton(scene, hud.canvas, "onflymode(true)", {bottomRight, {-110, 340}, {140, 140}},
                                           kFlyButton, "FLY", controller, &C::onflymode, true));
    // Shares its place and size with the take-off button, so only one of the two should be active
    // at a time.
    hud.flyButtons.push_back(controlButton(scene, hud.canvas, "onflymode(false)",
                                           {bottomRight, {-110, 340}, {140, 140}}, kFlyButton, "LAND", controller,
                                           &C::onflymode, false));
}

void buildJoystick(eng::Scene& scene, GameplayHud& hud) {
    hud.joystick = uiPanel(scene, hud.canvas, "playerjoystick", {{0, 0}, {170, 170}, {240, 240}}, kStick);
    // Must sit on hud.joystick itself: buildGamePlayScene looks it up there to link the stick to
    // the controller.
    auto* stick = hud.joystick->addComponent<plat::VirtualJoystick>();
    stick->verticalAxis = plat::VerticalAxis::Forward;
    stick->verticalSpeed = 5;
    stick->turnSpeed = 90;
}

}  // namespace

GameplayHud buildGameplayHud(eng::Scene& scene, RoboTransformControler_Vorn17& controller) {
    GameplayHud hud;
    hud.canvas = scene.createObject("GameCanvas");
    hud.canvas->addComponent<eng::Canvas>();
    hud.canvas->addComponent<eng::RectTransform>();
    buildTopBar(scene, hud);
    buildControls(scene, hud, controller);
    buildJoystick(scene, hud);
    // Centred 80 above the middle, it spans heights 395 to 485 on the 720-high canvas, just under
    // the rocket button, which starts at 495.
    Object* notice = uiPanel(scene, hud.canvas, "UnlockHeliplane_text", {{0.5f, 0.5f}, {0, 80}, {760, 90}}, kPanel);
    uiLabel(scene, notice, "notice", {{0.5f, 0.5f}, {0, 0}, {760, 90}}, 30,
            "The helicopter and the plane unlock in mission 2");
    notice->setActive(false);
    hud.notice = notice;
    return hud;
}

}  // namespace game
