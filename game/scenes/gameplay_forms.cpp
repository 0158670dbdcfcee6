#include "game/scenes/gameplay_forms.h"

#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/models/models.h"
#include "game/models/robot_pose.h"
#include "game/player/flight_controllers.h"
#include "game/player/joy_stick_handler.h"
#include "game/player/tranformationplayer.h"
#include "game/player/transformback_tire.h"
#include "game/scenes/scene_shapes.h"
#include "platform/motorbike/bike_controller.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/pedal_controls.h"

namespace game {

namespace {

using eng::Color;
using eng::Object;
using eng::Vec3;
using game::ModelKind;

const Color kRobotRed{0.78f, 0.12f, 0.1f, 1};
const Color kArmyGreen{0.35f, 0.42f, 0.3f, 1};
const Color kBikeOrange{0.95f, 0.45f, 0.1f, 1};
const Color kOlive{0.42f, 0.45f, 0.28f, 1};
const Color kPlaneGrey{0.66f, 0.7f, 0.74f, 1};
const Color kGlow[] = {{1, 0.85f, 0.3f, 0.8f}, {0.4f, 0.8f, 1, 0.6f}};

// A form object: tagged "Player", solid, with its own rocket nozzle, placed where the robot starts.
// The nozzle lies far enough ahead of the form's collider that a round leaving it (up to 2.2 long)
// clears the form even as the form flies on at full speed.
// `lift` raises the object's origin above its lowest point (where the wheeled forms keep it: at the
// middle of their collider, from which they probe for the road); the look hangs below by as much.
Object* makeForm(eng::Scene& scene, const char* name, ModelKind look, Color color, Vec3 at, eng::Quat facing,
                 float lift, Vec3 nozzle, float mass) {
    Object* form = scene.createObject(name);
    form->setTag("Player");
    form->transform().setPositionAndRotation(at + Vec3{0, lift, 0}, facing);
    form->addComponent<eng::RigidBody>()->setMass(mass);
    Object* model = scene.createObject("model", form);
    model->transform().setLocalPosition({0, -lift, 0});
    game::buildModel(scene, *model, look, color);
    scene.createObject("rocketnozzle", form)->transform().setLocalPosition(nozzle);
    return form;
}

// Walked and flown by moving their transforms: physics must not tip these over.
void keepUpright(Object* form) { form->getComponent<eng::RigidBody>()->setConstraints(eng::Freeze::Rotation); }

Object* buildRobot(eng::Scene& scene, GameplayForms& out, Vec3 at, eng::Quat facing) {
    Object* robot = makeForm(scene, "robot", ModelKind::Robot, kRobotRed, at, facing, 0, {1.9f, 3.05f, 0.6f}, 400);
    robot->addComponent<eng::CapsuleCollider>(1.1f, 7.6f)->setCenter({0, 3.8f, 0});
    keepUpright(robot);
    robot->addComponent<Roboflycontroler>();
    auto* animator = robot->addComponent<eng::Animator>();
    robot->findChild("model")->addComponent<RobotPose>()->animator = animator;
    auto* footsteps = robot->addComponent<eng::AudioSource>();
    footsteps->setVolume(0.1f);  // the footstep loop's level from its very first step
    robot->addComponent<JoyStickHandler>()->audio = footsteps;

    out.robotFollowTarget = scene.createObject("robotcamtarget", robot);
    out.robotFollowTarget->transform().setLocalPosition({0, 4, 0});
    // The robot object is where every transformation happens (the form-to-form sequence moves it
    // there too), so the viewpoint travels with it.
    out.transformViewpoint = scene.createObject("transformcam", robot);
    out.transformViewpoint->transform().setLocalPosition({0, 3, 0});
    out.missionView = scene.createObject("missionview", robot);
    out.missionView->transform().setLocalPosition({0, 12, -26});
    out.wideView = scene.createObject("wideview", robot);
    out.wideView->transform().setLocalPosition({0, 4, 0});
    return robot;
}

Object* buildCar(eng::Scene& scene, GameplayForms& out, Vec3 at, eng::Quat facing) {
    Object* car = makeForm(scene, "car", ModelKind::Car, kArmyGreen, at, facing, 0.85f, {0, 0.4f, 4.0f}, 1200);
    car->addComponent<eng::BoxCollider>(Vec3{1.9f, 1.7f, 4.3f});
    auto* controller = car->addComponent<plat::CarController>();
    controller->canControl = false;  // the player drives it once a transformation hands it over
    car->addComponent<Carflycontroler>();
    out.truckView = scene.createObject("truckview", car);
    out.truckView->transform().setLocalPosition({0, 0.6f, 0});
    // Hidden until the car is driven: at the start its steering would cover the robot's joystick.
    Object* canvas = plat::buildVehicleControls(scene, *controller, "RCCCanvas");
    canvas->setActive(false);
    out.controlCanvases.push_back(canvas);
    return car;
}

Object* buildBike(eng::Scene& scene, GameplayForms& out, Vec3 at, eng::Quat facing) {
    Object* bike = makeForm(scene, "bike", ModelKind::Bike, kBikeOrange, at, facing, 0.9f, {0, 0.3f, 2.2f}, 220);
    bike->addComponent<eng::CapsuleCollider>(0.4f, 2.0f)->setCenter({0, 0.1f, 0});
    auto* controller = bike->addComponent<plat::BikeController>();
    Object* model = bike->findChild("model");
    controller->leanPivot = model;
    for (const char* wheel : {"wheel_front", "wheel_back"})
        model->findChild(wheel)->addComponent<Transformback_Tire>()->bikeScript = controller;
    bike->addComponent<BikeflyContrloler>();
    Object* canvas = plat::buildVehicleControls(scene, *controller, "BikeCanvas");
    canvas->setActive(false);
    out.controlCanvases.push_back(canvas);
    return bike;
}

Object* buildHelicopter(eng::Scene& scene, Vec3 at, eng::Quat facing) {
    Object* heli = makeForm(scene, "helicopter", ModelKind::Helicopter, kOlive, at, facing, 0, {0, 0.7f, 4.5f}, 1500);
    heli->addComponent<eng::BoxCollider>(Vec3{2.6f, 3.1f, 8.6f})->setCenter({0, 1.55f, -1.6f});
    keepUpright(heli);
    heli->addComponent<Helicoptercontroler>();
    return heli;
}

Object* buildPlane(eng::Scene& scene, Vec3 at, eng::Quat facing) {
    Object* plane = makeForm(scene, "plane", ModelKind::Plane, kPlaneGrey, at, facing, 0, {0, 1.2f, 8.0f}, 2000);
    plane->addComponent<eng::BoxCollider>(Vec3{13, 2.6f, 10.8f})->setCenter({0, 1.5f, 0});
    keepUpright(plane);
    plane->addComponent<PlaneControler>();
    return plane;
}

// What a transformation shows in place of the forms: the animated robot, the robot-to-car model (the
// car with the robot's torso still rising out of it) and two bursts of light.
void buildTransformationPieces(eng::Scene& scene, GameplayForms& out, Vec3 at) {
    out.animrobot = scene.createObject("Animrobot");
    out.animrobot->transform().setPosition(at);
    out.animrobot->addComponent<eng::Animator>();
    game::buildModel(scene, *out.animrobot, ModelKind::Robot, kRobotRed);
    out.animrobot->setActive(false);

    out.robotTransform = scene.createObject("robotTransform");
    out.robotTransform->transform().setPosition(at);
    out.robotTransform->addComponent<eng::Animator>();
    out.robotTransform->addComponent<Tranformationplayer>();
    game::buildModel(scene, *out.robotTransform, ModelKind::Car, kArmyGreen);
    shape(scene, out.robotTransform, "rising torso", {0, 2.3f, -0.3f}, {1.6f, 1.4f, 1.0f}, kRobotRed);
    out.robotTransform->setActive(false);

    for (int i = 0; i < 2; ++i) {
        Object* effect = scene.createObject("transformeffect" + std::to_string(i + 1));
        effect->transform().setPosition(at);
        const float size = i == 0 ? 6.0f : 9.0f;
        shape(scene, effect, "burst", {}, {size, size, size}, kGlow[i], eng::MeshShape::Sphere);
        effect->setActive(false);
        out.effects.push_back(effect);
    }
}

}  // namespace

GameplayForms buildGameplayForms(eng::Scene& scene, Vec3 start, float heading) {
    GameplayForms out;
    const eng::Quat facing = eng::fromEuler({0, heading, 0});
    out.players.push_back(buildRobot(scene, out, start, facing));
    out.players.push_back(buildCar(scene, out, start, facing));
    out.players.push_back(buildBike(scene, out, start, facing));
    out.players.push_back(buildHelicopter(scene, start, facing));
    out.players.push_back(buildPlane(scene, start, facing));
    // Until a transformation brings them, the vehicle forms wait out of sight at the robot's spot.
    for (std::size_t i = 1; i < out.players.size(); ++i) out.players[i]->setActive(false);
    buildTransformationPieces(scene, out, start);
    return out;
}

}  // namespace game
