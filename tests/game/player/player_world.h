#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/media_events.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/text.h"
#include "game/level/game_dialogs_vorn17.h"
#include "game/level/global_scripts.h"
#include "game/player/flight_controllers.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "game/player/smooth_follow.h"
#include "game/player/tranformationplayer.h"
#include "platform/joystick/virtual_joystick.h"
#include "platform/motorbike/bike_camera.h"
#include "platform/motorbike/bike_controller.h"
#include "platform/vehicle/car_controller.h"

namespace test {

/// What a test changes about the small gameplay world before it loads.
struct WorldSetup {
    int level = 2;
    /// The road vehicle's object name.
    std::string roadVehicleName = "car";
    /// Forms (by index) the scene leaves out.
    std::vector<int> missingForms;
    /// Forms (by index) that have no rigid body.
    std::vector<int> withoutBody;
    /// The road vehicle's controls canvas as the scene shows it at first.
    bool vehicleCanvasShown = true;

    WorldSetup& atLevel(int index) {
        level = index;
        return *this;
    }
    WorldSetup& roadVehicleNamed(std::string name) {
        roadVehicleName = std::move(name);
        return *this;
    }
    WorldSetup& missing(int form) {
        missingForms.push_back(form);
        return *this;
    }
    WorldSetup& bodiless(int form) {
        withoutBody.push_back(form);
        return *this;
    }
};

inline WorldSetup atLevel(int index) { return WorldSetup().atLevel(index); }

/// The smallest gameplay scene the transformation controller works in: the five forms on a ground, the
/// camera hub with the follow camera, the motorbike's camera, the in-play interface and a sound source,
/// the joystick, the controls canvases, the fly buttons, the models, two effects and the HUD labels.
/// The clock is stepped by hand, one frame of 1/60 s at a time; `frame` counts frames since load.
class PlayerWorld : public ::testing::Test {
protected:
    void TearDown() override { eng::resetStatics(); }

    void load(WorldSetup setup = {}) {
        eng::resetStatics();
        GlobalScripts::CurrLevelIndex = setup.level;
        setup_ = std::move(setup);
        media = &runtime.services().emplace<eng::MediaEvents>();
        soundsHeard = media->audio.connect([this](const eng::AudioEvent& e) {
            sounds.push_back({e.clip, static_cast<long>(runtime.clock().frameCount())});
        });
        runtime.scenes().addScene("World", [this](eng::Scene& s) { build(s); });
        runtime.scenes().loadScene(0);
        step();
    }

    /// One frame; returns the frame count since load.
    long step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.step();
            ++frame;
        }
        return frame;
    }
    /// Runs frames until the frame count since load is `target`.
    void stepTo(long target) {
        while (frame < target) step();
    }

    /// Asks for a form between two frames, as a tapped button does; returns the frame it came after.
    long request(const std::string& name) {
        controller->start_transformationto_Obj(name);
        return frame;
    }
    /// The frames in which the transformation sound played.
    std::vector<long> soundFrames() const {
        std::vector<long> frames;
        for (const Sound& s : sounds)
            if (s.clip == "transform") frames.push_back(s.frame);
        return frames;
    }

    eng::Object* form(int index) const { return forms[index]; }
    /// Makes a form current as if a sequence had ended on it, and lets it start (one frame).
    void becomeCurrent(int index) {
        if (controller->current_obj) controller->current_obj->setActive(false);
        forms[index]->setActive(true);
        controller->current_obj = forms[index];
        step();
    }
    /// The ten flight flags, forward then up, for robot, road vehicle, motorbike, helicopter, plane.
    static std::vector<bool> allFlightFlags() {
        return {Roboflycontroler::car_trans_check,     Roboflycontroler::car_trans_up_check,
                Carflycontroler::car_trans_check,      Carflycontroler::car_trans_up_check,
                BikeflyContrloler::bike_trans_check,   BikeflyContrloler::bike_trans_up_check,
                Helicoptercontroler::heli_trans_check, Helicoptercontroler::heli_trans_up_check,
                PlaneControler::plane_trans_check,     PlaneControler::plane_trans_up_check};
    }
    /// The in-play interface: pause button, time background, game controls, vehicle canvas.
    std::vector<bool> interfaceShown() const {
        return {shown(pauseButton), shown(timeBackground), shown(gameControls), shown(vehicleCanvas)};
    }
    bool shown(const eng::Object* o) const { return o && o->activeInHierarchy(); }
    eng::RigidBody* body(int index) const { return forms[index]->getComponent<eng::RigidBody>(); }

    struct Sound {
        std::string clip;
        long frame;
    };
    // Before the runtime: its scene still reports sounds stopping while it unloads.
    std::vector<Sound> sounds;
    eng::Connection soundsHeard;
    eng::Runtime runtime;
    eng::MediaEvents* media = nullptr;
    long frame = 0;

    RoboTransformControler_Vorn17* controller = nullptr;
    eng::Object* camera = nullptr;
    SmoothFollow* follow = nullptr;
    plat::BikeCamera* bikeCamera = nullptr;
    GameDialogs_Vorn17* dialogs = nullptr;
    eng::Object* pauseButton = nullptr;
    eng::Object* timeBackground = nullptr;
    eng::Object* gameControls = nullptr;
    eng::Object* vehicleCanvas = nullptr;  // playercanvas[0], also the dialogs' rcccanvas
    eng::Object* bikeCanvas = nullptr;
    eng::Object* takeOff = nullptr;
    eng::Object* land = nullptr;
    eng::Object* hover = nullptr;  // inside the game controls
    eng::Object* stickObject = nullptr;
    plat::VirtualJoystick* stick = nullptr;
    eng::Object* animrobot = nullptr;
    eng::Object* robotTransform = nullptr;
    eng::Object* notice = nullptr;
    eng::Object* robotTarget = nullptr;         // playercams[0]
    eng::Object* transformViewpoint = nullptr;  // playercams[1]
    std::vector<eng::Object*> effects;
    std::vector<eng::Object*> forms = std::vector<eng::Object*>(5, nullptr);
    eng::Text* totalCars = nullptr;
    eng::Text* levelText = nullptr;
    eng::Text* statement = nullptr;

private:
    bool listed(const std::vector<int>& list, int index) const {
        return std::find(list.begin(), list.end(), index) != list.end();
    }

    eng::Object* makeForm(eng::Scene& s, int index, const std::string& name, eng::Vec3 at) {
        if (listed(setup_.missingForms, index)) return nullptr;
        eng::Object* f = s.createObject(name);
        f->setTag("Player");
        f->transform().setPosition(at);
        f->addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 1});
        if (!listed(setup_.withoutBody, index)) f->addComponent<eng::RigidBody>();
        s.createObject("rocketnozzle", f);
        return f;
    }

    void build(eng::Scene& s) {
        eng::Object* ground = s.createObject("ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<eng::BoxCollider>(eng::Vec3{500, 1, 500});

        forms[0] = makeForm(s, 0, "robot", {0, 0.5f, 0});
        forms[1] = makeForm(s, 1, setup_.roadVehicleName, {20, 0.5f, 0});
        forms[2] = makeForm(s, 2, "bike", {0, 0.5f, 20});
        forms[3] = makeForm(s, 3, "helicopter", {-20, 0.5f, 0});
        forms[4] = makeForm(s, 4, "plane", {0, 0.5f, -20});
        if (forms[0]) {
            forms[0]->addComponent<Roboflycontroler>();
            forms[0]->addComponent<eng::Animator>();
        }
        if (forms[1]) {
            forms[1]->addComponent<plat::CarController>()->canControl = false;
            forms[1]->addComponent<Carflycontroler>();
        }
        if (forms[2]) {
            forms[2]->addComponent<plat::BikeController>();
            forms[2]->addComponent<BikeflyContrloler>();
        }
        if (forms[3]) forms[3]->addComponent<Helicoptercontroler>();
        if (forms[4]) forms[4]->addComponent<PlaneControler>();
        for (int i = 1; i < 5; ++i)
            if (forms[i]) forms[i]->setActive(false);

        camera = s.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->transform().setPosition({0, 10, -27.5f});
        follow = camera->addComponent<SmoothFollow>();
        bikeCamera = camera->addComponent<plat::BikeCamera>();
        bikeCamera->target = forms[2];
        bikeCamera->setEnabled(false);
        dialogs = camera->addComponent<GameDialogs_Vorn17>();
        eng::AudioSource* audio = camera->addComponent<eng::AudioSource>();

        eng::Object* canvas = s.createObject("Canvas");
        pauseButton = s.createObject("Pasue", canvas);
        timeBackground = s.createObject("timebg", canvas);
        gameControls = s.createObject("GameControls", canvas);
        hover = s.createObject("off_playertranslate", gameControls);
        takeOff = s.createObject("onflymode(true)", canvas);
        land = s.createObject("onflymode(false)", canvas);
        stickObject = s.createObject("playerjoystick", canvas);
        stick = stickObject->addComponent<plat::VirtualJoystick>();
        vehicleCanvas = s.createObject("RCCCanvas");
        vehicleCanvas->setActive(setup_.vehicleCanvasShown);
        bikeCanvas = s.createObject("BikeCanvas");
        bikeCanvas->setActive(false);
        notice = s.createObject("UnlockHeliplane_text", canvas);
        notice->setActive(false);
        auto label = [&](const char* name) { return s.createObject(name, canvas)->addComponent<eng::Text>(); };
        totalCars = label("TotalCarstext");
        levelText = label("leveltext");
        statement = label("totalstatementtext");
        dialogs->btn_Paused = pauseButton;
        dialogs->timebg = timeBackground;
        dialogs->GameControls = gameControls;
        dialogs->rcccanvas = vehicleCanvas;

        animrobot = s.createObject("Animrobot");
        animrobot->setActive(false);
        robotTransform = s.createObject("robotTransform");
        robotTransform->addComponent<eng::Animator>();
        robotTransform->addComponent<Tranformationplayer>();
        robotTransform->setActive(false);
        for (const char* name : {"effect1", "effect2"}) {
            eng::Object* effect = s.createObject(name);
            effect->setActive(false);
            effects.push_back(effect);
        }
        robotTarget = s.createObject("playercam");
        if (forms[0]) robotTarget->setParent(forms[0], false);
        transformViewpoint = s.createObject("transformcam");
        transformViewpoint->transform().setPosition({5, 3, 5});

        eng::Object* hub = s.createObject("controls");
        hub->setTag("controls");
        controller = hub->addComponent<RoboTransformControler_Vorn17>();
        controller->Animrobot = animrobot;
        controller->robotTransform = robotTransform;
        controller->UnlockHeliplane_text = notice;
        controller->players.assign(forms.begin(), forms.end());
        controller->playercams = {robotTarget, transformViewpoint};
        controller->playercanvas = {vehicleCanvas, bikeCanvas};
        controller->transformeffects.assign(effects.begin(), effects.end());
        controller->flyuibtns = {takeOff, land};
        controller->hoverButton = hover;
        controller->p_joystick = stickObject;
        controller->TotalCarstext = totalCars;
        controller->leveltext = levelText;
        controller->totalstatementtext = statement;
        controller->audio = audio;
        controller->transformsound = std::make_shared<eng::AudioClip>(eng::AudioClip{"transform", 1.5f, ""});
        follow->target = robotTarget;
    }

    WorldSetup setup_;
};

}  // namespace test
