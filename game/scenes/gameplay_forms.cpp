#include "game/scenes/gameplay_forms.h"

#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "engine/media/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/player/flight_controllers.h"
#include "game/player/tranformationplayer.h"
#include "game/scenes/scene_shapes.h"
#include "platform/motorbike/bike_controller.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/pedal_controls.h"

namespace {

using eng::Color;
using eng::MeshShape;
using eng::Object;
using eng::Vec3;

const Color kSteel{0.72f, 0.74f, 0.78f, 1};
const Color kDark{0.15f, 0.16f, 0.2f, 1};
const Color kGlass{0.25f, 0.4f, 0.55f, 1};
const Color kAccent{0.95f, 0.45f, 0.1f, 1};
const Color kArmy{0.35f, 0.42f, 0.3f, 1};

// A form object: tagged "Player", solid, with its own rocket nozzle, placed where the robot starts.
Object* makeForm(eng::Scene& scene, const char* name, Vec3 at, eng::Quat facing, Vec3 nozzle, float mass) {
    Object* form = scene.createObject(name);
    form->setTag("Player");
    form->transform().setPositionAndRotation(at, facing);
    form->addComponent<eng::RigidBody>()->setMass(mass);
    scene.createObject("rocketnozzle", form)->transform().setLocalPosition(nozzle);
    return form;
}

// The robot's look, shared by the walking robot and its animated stand-in.
void robotShapes(eng::Scene& scene, Object* parent) {
    shape(scene, parent, "torso", {0, 1.35f, 0}, {1.0f, 1.0f, 0.6f}, kSteel);
    shape(scene, parent, "head", {0, 2.15f, 0}, {0.55f, 0.5f, 0.5f}, kSteel);
    shape(scene, parent, "visor", {0, 2.18f, 0.26f}, {0.45f, 0.15f, 0.05f}, kGlass);
    shape(scene, parent, "arm left", {-0.7f, 1.3f, 0}, {0.3f, 1.0f, 0.3f}, kAccent);
    shape(scene, parent, "arm right", {0.7f, 1.3f, 0}, {0.3f, 1.0f, 0.3f}, kAccent);
    shape(scene, parent, "leg left", {-0.28f, 0.42f, 0}, {0.35f, 0.85f, 0.4f}, kDark);
    shape(scene, parent, "leg right", {0.28f, 0.42f, 0}, {0.35f, 0.85f, 0.4f}, kDark);
}

Object* buildRobot(eng::Scene& scene, GameplayForms& out, Vec3 at, eng::Quat facing) {
    Object* robot = makeForm(scene, "robot", at, facing, {0.7f, 1.6f, 0.5f}, 90);
    robot->addComponent<eng::CapsuleCollider>(0.5f, 2.4f)->setCenter({0, 1.2f, 0});
    // Walked and flown by moving its transform: physics must not tip it over.
    robot->getComponent<eng::RigidBody>()->setConstraints(eng::Freeze::Rotation);
    robot->addComponent<Roboflycontroler>();
    robot->addComponent<eng::Animator>();
    robotShapes(scene, robot);

    out.robotFollowTarget = scene.createObject("robotcamtarget", robot);
    out.robotFollowTarget->transform().setLocalPosition({0, 1.2f, 0});
    // The robot object is where every transformation happens (the form-to-form sequence moves it
    // there too), so the viewpoint travels with it.
    out.transformViewpoint = scene.createObject("transformcam", robot);
    out.transformViewpoint->transform().setLocalPosition({0, 1.5f, 0});
    out.missionView = scene.createObject("missionview", robot);
    out.missionView->transform().setLocalPosition({0, 6, -14});
    out.wideView = scene.createObject("wideview", robot);
    out.wideView->transform().setLocalPosition({0, 1.2f, 0});
    return robot;
}

Object* buildCar(eng::Scene& scene, GameplayForms& out, Vec3 at, eng::Quat facing) {
    Object* car = makeForm(scene, "car", at + Vec3{0, 0.6f, 0}, facing, {0, 1.1f, 2.3f}, 1200);
    car->addComponent<eng::BoxCollider>(Vec3{2, 1.2f, 4.2f});
    auto* controller = car->addComponent<plat::CarController>();
    controller->canControl = false;  // the player drives it once a transformation hands it over
    car->addComponent<Carflycontroler>();
    shape(scene, car, "body", {0, 0, 0}, {2, 0.9f, 4.2f}, kArmy);
    shape(scene, car, "cabin", {0, 0.75f, -0.3f}, {1.8f, 0.7f, 2.2f}, kGlass);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.4f, 1.4f})
            shape(scene, car, "wheel", {x, -0.45f, z}, {0.35f, 0.8f, 0.8f}, kDark, MeshShape::Cylinder);
    out.truckView = scene.createObject("truckview", car);
    out.truckView->transform().setLocalPosition({0, 1, 0});
    out.controlCanvases.push_back(plat::buildVehicleControls(scene, *controller, "RCCCanvas"));
    return car;
}

Object* buildBike(eng::Scene& scene, GameplayForms& out, Vec3 at, eng::Quat facing) {
    Object* bike = makeForm(scene, "bike", at + Vec3{0, 0.9f, 0}, facing, {0, 1.2f, 1}, 220);
    bike->addComponent<eng::CapsuleCollider>(0.4f, 2.0f)->setCenter({0, 0.1f, 0});
    auto* controller = bike->addComponent<plat::BikeController>();
    bike->addComponent<BikeflyContrloler>();
    Object* frame = scene.createObject("frame", bike);
    controller->leanPivot = frame;
    shape(scene, frame, "chassis", {0, 0.1f, 0}, {0.35f, 0.5f, 1.8f}, kAccent);
    shape(scene, frame, "rider", {0, 0.9f, -0.1f}, {0.5f, 0.9f, 0.4f}, kSteel);
    for (float z : {-0.75f, 0.75f})
        shape(scene, frame, "wheel", {0, -0.45f, z}, {0.15f, 0.9f, 0.9f}, kDark, MeshShape::Cylinder);
    Object* canvas = plat::buildVehicleControls(scene, *controller, "BikeCanvas");
    canvas->setActive(false);
    out.controlCanvases.push_back(canvas);
    return bike;
}

Object* buildHelicopter(eng::Scene& scene, Vec3 at, eng::Quat facing) {
    Object* heli = makeForm(scene, "helicopter", at + Vec3{0, 1, 0}, facing, {0, -0.6f, 2.4f}, 1500);
    heli->addComponent<eng::BoxCollider>(Vec3{2.2f, 2, 5});
    heli->getComponent<eng::RigidBody>()->setConstraints(eng::Freeze::Rotation);
    heli->addComponent<Helicoptercontroler>();
    shape(scene, heli, "cabin", {0, 0, 0.6f}, {2.2f, 2, 3}, kArmy, MeshShape::Sphere);
    shape(scene, heli, "tail", {0, 0.3f, -2.4f}, {0.4f, 0.4f, 3}, kArmy);
    shape(scene, heli, "rotor", {0, 1.15f, 0.4f}, {8, 0.08f, 0.4f}, kDark);
    shape(scene, heli, "skids", {0, -1.05f, 0.4f}, {1.8f, 0.1f, 3}, kDark);
    return heli;
}

Object* buildPlane(eng::Scene& scene, Vec3 at, eng::Quat facing) {
    Object* plane = makeForm(scene, "plane", at + Vec3{0, 1, 0}, facing, {0, -0.3f, 3.5f}, 2000);
    plane->addComponent<eng::BoxCollider>(Vec3{9, 1.6f, 7});
    plane->getComponent<eng::RigidBody>()->setConstraints(eng::Freeze::Rotation);
    plane->addComponent<PlaneControler>();
    shape(scene, plane, "fuselage", {0, 0, 0}, {1.2f, 1.2f, 7}, kSteel, MeshShape::Cylinder);
    shape(scene, plane, "wings", {0, 0, 0.3f}, {9, 0.15f, 1.8f}, kSteel);
    shape(scene, plane, "tailplane", {0, 0.2f, -3}, {3.2f, 0.12f, 1}, kSteel);
    shape(scene, plane, "fin", {0, 0.9f, -3}, {0.12f, 1.4f, 1}, kAccent);
    shape(scene, plane, "canopy", {0, 0.55f, 1.6f}, {0.7f, 0.5f, 1.4f}, kGlass, MeshShape::Sphere);
    return plane;
}

// What a transformation shows in place of the forms: the animated robot, the robot-to-car model and
// two bursts of light.
void buildTransformationPieces(eng::Scene& scene, GameplayForms& out, Vec3 at) {
    out.animrobot = scene.createObject("Animrobot");
    out.animrobot->transform().setPosition(at);
    out.animrobot->addComponent<eng::Animator>();
    robotShapes(scene, out.animrobot);
    out.animrobot->setActive(false);

    out.robotTransform = scene.createObject("robotTransform");
    out.robotTransform->transform().setPosition(at);
    out.robotTransform->addComponent<eng::Animator>();
    out.robotTransform->addComponent<Tranformationplayer>();
    shape(scene, out.robotTransform, "chassis", {0, 0.6f, 0}, {2, 0.9f, 4.2f}, kArmy);
    shape(scene, out.robotTransform, "unfolding torso", {0, 1.6f, -0.4f}, {1.0f, 1.2f, 0.6f}, kSteel);
    out.robotTransform->setActive(false);

    const Color glows[] = {{1, 0.85f, 0.3f, 0.8f}, {0.4f, 0.8f, 1, 0.6f}};
    for (int i = 0; i < 2; ++i) {
        Object* effect = scene.createObject("transformeffect" + std::to_string(i + 1));
        effect->transform().setPosition(at);
        const float size = i == 0 ? 3.0f : 5.0f;
        shape(scene, effect, "burst", {}, {size, size, size}, glows[i], MeshShape::Sphere);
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
