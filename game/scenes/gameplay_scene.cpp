#include "game/scenes/gameplay_scene.h"

#include <cstddef>
#include <optional>
#include <string>

#include "engine/base/whole_file.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/device/log.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/level/game_dialogs_vorn17.h"
#include "game/level/time_controller.h"
#include "game/opening/start_game.h"
#include "game/opening/startmission_vorn17.h"
#include "game/player/joy_stick_handler.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "game/player/rocket_colision_checker.h"
#include "game/player/smooth_follow.h"
#include "game/scenes/ad_facade_object.h"
#include "game/scenes/car_wreck.h"
#include "game/scenes/city_builder.h"
#include "game/scenes/city_layout.h"
#include "game/scenes/explosion.h"
#include "game/scenes/gameplay_dialogs.h"
#include "game/scenes/gameplay_firing.h"
#include "game/scenes/gameplay_forms.h"
#include "game/scenes/gameplay_hud.h"
#include "game/scenes/messaging_object.h"
#include "game/scenes/packaged_sound.h"
#include "game/scenes/player_stick_link.h"
#include "game/scenes/scene_ads.h"
#include "game/scenes/sounds.h"
#include "game/scenes/world_edge.h"
#include "platform/joystick/virtual_joystick.h"
#include "platform/motorbike/bike_camera.h"

namespace game {

namespace {

// The robot is followed from far behind and high up: the city is the show.
constexpr float kRobotViewDistance = 27.5f;
constexpr float kRobotViewHeight = 10;

// The shipped layout is a page of JSON; a stray huge file must not hold up the level's start.
constexpr std::size_t kMaxCityLayoutBytes = std::size_t{1} << 20;

// Without device services (a bare test runtime) the city is the default one.
CityLayout loadCity(eng::Runtime& runtime) {
    eng::Log& log = runtime.log();
    if (!runtime.hasDevice()) {
        log.error("City layout: this run has no packaged folder; the gameplay scene gets a plain default city");
        return CityLayout();
    }
    const auto path = runtime.device().paths().packaged() / kGamePlayCityFile;
    std::string error;
    const std::optional<std::string> text = eng::readWholeFile(path, error, {.maxBytes = kMaxCityLayoutBytes});
    if (!text) {
        log.error("City layout: can't read " + eng::printable(path.string()) + " (" + error +
                  "); the gameplay scene gets a plain default city");
        return CityLayout();
    }
    return readCityLayout(*text, log);
}

eng::Object* buildCameraHub(eng::Scene& scene, const GameplayForms& forms) {
    eng::Object* camera = scene.createObject("Main Camera");
    camera->setTag("MainCamera");
    // Where the follow camera settles, so the level opens without a swoop.
    const eng::Transform& target = forms.robotFollowTarget->transform();
    camera->transform().setPosition(target.transformPoint({0, kRobotViewHeight, -kRobotViewDistance}));
    camera->transform().lookAt(target.position());
    camera->addComponent<eng::Camera>();

    auto* follow = camera->addComponent<SmoothFollow>();
    follow->CameraSwitch(forms.robotFollowTarget, kRobotViewDistance, kRobotViewHeight);
    follow->playercam = forms.missionView;
    follow->playercam1 = forms.wideView;
    follow->truck_camrotation = forms.truckView;

    auto* bikeCamera = camera->addComponent<plat::BikeCamera>();
    bikeCamera->target = forms.players[2];
    bikeCamera->setEnabled(false);  // the follow camera has the view until the bike is ridden

    auto* dialogs = camera->addComponent<GameDialogs_Vorn17>();
    dialogs->lvlComplete = packagedSound(scene, sounds::kLevelComplete);
    dialogs->lvlfail = packagedSound(scene, sounds::kLevelFail);
    dialogs->buttonSound = packagedSound(scene, sounds::kClick);
    // Switched on by the level opener, which also makes its start-up the level's first step.
    camera->addComponent<TimeController>()->setEnabled(false);
    auto* music = camera->addComponent<eng::AudioSource>();
    music->clip = packagedSound(scene, sounds::kLevelMusic);
    music->loop = true;
    music->playOnAwake = true;
    return camera;
}

// The opener and the briefing, each on an object of its own: the opener points the camera at the city
// as the level comes up; the briefing shows the mission 2.5 s later and its start hands over the camera.
startmission_Vorn17* buildOpening(eng::Scene& scene, const GameplayForms& forms) {
    scene.createObject("Start_game")->addComponent<Start_game>()->maincam = forms.robotFollowTarget;
    eng::Object* briefingObject = scene.createObject("startmission");
    auto* briefing = briefingObject->addComponent<startmission_Vorn17>();
    briefing->maincam = forms.robotFollowTarget;
    briefing->btnsound = packagedSound(scene, sounds::kClick);
    briefingObject->addComponent<eng::AudioSource>();
    return briefing;
}

}  // namespace

void buildGamePlayScene(eng::Scene& scene) {
    addAdFacade(scene);
    addMessaging(scene);
    const CityLayout city = loadCity(scene.runtime());
    buildCity(scene, city, scene.runtime().random());
    buildWorldEdge(scene, city, scene.runtime().random());
    const GameplayForms forms = buildGameplayForms(scene, city.playerStart, city.playerHeading);
    forms.players[0]->getComponent<JoyStickHandler>()->footstepsound = packagedSound(scene, sounds::kFootsteps);
    eng::Object* camera = buildCameraHub(scene, forms);

    eng::Object* hub = scene.createObject("controls");
    hub->setTag("controls");
    auto* controller = hub->addComponent<RoboTransformControler_Vorn17>();
    const GameplayHud hud = buildGameplayHud(scene, *controller);

    controller->Animrobot = forms.animrobot;
    controller->robotTransform = forms.robotTransform;
    controller->UnlockHeliplane_text = hud.notice;
    controller->players.assign(forms.players.begin(), forms.players.end());
    controller->playercams = {forms.robotFollowTarget, forms.transformViewpoint};
    controller->playercanvas.assign(forms.controlCanvases.begin(), forms.controlCanvases.end());
    controller->transformeffects.assign(forms.effects.begin(), forms.effects.end());
    controller->flyuibtns.assign(hud.flyButtons.begin(), hud.flyButtons.end());
    controller->hoverButton = hud.hoverButton;
    controller->p_joystick = hud.joystick;
    controller->TotalCarstext = hud.totalCars;
    controller->leveltext = hud.level;
    controller->totalstatementtext = hud.statement;
    controller->audio = hub->addComponent<eng::AudioSource>();
    controller->transformsound = packagedSound(scene, sounds::kTransformation);

    auto* carDestruction = hub->addComponent<RocketColisionChecker>();
    carDestruction->bulletCarExplosion = buildExplosionTemplate(scene, packagedSound(scene, sounds::kExplosion));
    carDestruction->dummyCar = buildCarWreckTemplate(scene);
    // Only the rocket destroys a car outright; the weapons' rounds wear cars down through their receivers.
    eng::Object* rocket = buildGameplayFiring(scene, forms, hud, *controller);
    armRocket(*rocket, *carDestruction);

    auto* link = hub->addComponent<PlayerStickLink>();
    link->controller = controller;
    link->joystick = hud.joystick->getComponent<plat::VirtualJoystick>();

    auto* dialogs = camera->getComponent<GameDialogs_Vorn17>();
    dialogs->btn_Paused = hud.pauseButton;
    dialogs->timebg = hud.timeBackground;
    dialogs->GameControls = hud.gameControls;
    dialogs->rcccanvas = forms.controlCanvases[0];
    buildGameplayDialogs(scene, *dialogs, *buildOpening(scene, forms));
    addGameplayDialogAds(*dialogs);

    auto* timer = camera->getComponent<TimeController>();
    timer->timeTM = hud.time;
    timer->buttonPaused = hud.pauseButton;
    timer->GameControls = hud.gameControls;
    hud.pauseButton->getComponent<eng::Button>()->onClick.bind(timer, &TimeController::Pasue);
}

}  // namespace game
