/*
 * Builds a small demo world in code: flat ground with a ring road, four buildings, traffic on two
 * lanes, a car, a motorbike, a robot with a rocket launcher, and a camera that targets the bike.
 * Each builder adds its objects to the scene it is given, with colliders and controllers on a
 * parent object and the visible shapes as its children. Positions share one convention, that the
 * ground's top is at y = 0, and road positions are derived from the half sizes and the lane width,
 * so changing those constants moves road, traffic and vehicles together.
 */
#include "packages_demo_scene.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/math/color.h"
#include "engine/media/camera.h"
#include "engine/media/mesh.h"
#include "engine/media/renderers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/joystick/virtual_joystick.h"
#include "platform/motorbike/bike_camera.h"
#include "platform/motorbike/bike_controller.h"
#include "platform/traffic/traffic_system.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/pedal_controls.h"
#include "platform/weapons/damage_receiver.h"
#include "platform/weapons/launcher.h"
#include "platform/weapons/projectile.h"

namespace test {

namespace {

using namespace plat;
using eng::Color;
using eng::Object;
using eng::Vec3;

// The block: a loop road 160 x 100 around a few buildings, two lanes a side, driven anticlockwise.
constexpr float kHalfX = 80, kHalfZ = 50, kLaneWidth = 3.5f;

/// A coloured box `size` across, as a child of `parent` so its scale leaves the parent's colliders alone.
Object* shape(eng::Scene& scene, Object* parent, const std::string& name, Vec3 at, Vec3 size, Color color,
              eng::MeshShape mesh = eng::MeshShape::Box) {
    Object* o = scene.createObject(name, parent);
    // Position and scale are local, so a shape moves with its parent and its size is multiplied by
    // any scale the parent has.
    o->transform().setLocalPosition(at);
    o->transform().setLocalScale(size);
    o->addComponent<eng::MeshFilter>()->mesh = eng::Mesh::primitive(mesh);
    o->addComponent<eng::MeshRenderer>()->material.color = color;
    return o;
}

// Corners of a rectangle drawn `inset` inside the road's outer edge, the first not repeated at the
// end. An inset of 1.75 gives corners at x = ±78.25 and z = ±48.25. Their order sets the driving
// direction.
std::vector<Vec3> loop(float inset) {
    const float x = kHalfX - inset, z = kHalfZ - inset;
    return {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
}

void buildGround(eng::Scene& scene) {
    Object* ground = scene.createObject("ground");
    // The ground box is 1 thick, so lowering it by half puts its top at y = 0, the level the other
    // builders stand things on.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<eng::BoxCollider>(Vec3{400, 1, 400});
    shape(scene, ground, "grass", {}, {400, 1, 400}, {0.33f, 0.5f, 0.3f, 1});
    // The road: four strips of tarmac along the loop, a hair above the grass.
    const float width = 4 * kLaneWidth;
    // The road is 4 * 3.5 = 14 wide, and each strip is moved in by half of that to keep its outer
    // edge on the loop: the south strip is centred at z = -43 and runs from -50 to -36. The strips
    // have no colliders; the ground box carries whatever drives on them.
    const Color tarmac{0.22f, 0.22f, 0.24f, 1};
    shape(scene, ground, "road south", {0, 0.51f, -kHalfZ + width / 2}, {2 * kHalfX, 0.02f, width}, tarmac);
    shape(scene, ground, "road north", {0, 0.51f, kHalfZ - width / 2}, {2 * kHalfX, 0.02f, width}, tarmac);
    shape(scene, ground, "road east", {kHalfX - width / 2, 0.51f, 0}, {width, 0.02f, 2 * kHalfZ}, tarmac);
    shape(scene, ground, "road west", {-kHalfX + width / 2, 0.51f, 0}, {width, 0.02f, 2 * kHalfZ}, tarmac);
}

void buildBuildings(eng::Scene& scene) {
    // `at` is the middle of the footprint at ground level, not the middle of the box.
    struct Block {
        Vec3 at, size;
        Color color;
    };
    const Block blocks[] = {
        {{-40, 0, 0}, {24, 30, 40}, {0.7f, 0.65f, 0.6f, 1}},
        {{0, 0, 10}, {20, 50, 20}, {0.55f, 0.6f, 0.7f, 1}},
        {{35, 0, -5}, {30, 18, 36}, {0.75f, 0.55f, 0.45f, 1}},
        {{0, 0, -25}, {16, 12, 14}, {0.6f, 0.7f, 0.6f, 1}},
    };
    int n = 0;
    for (const Block& b : blocks) {
        Object* building = scene.createObject("building " + std::to_string(++n));
        building->transform().setPosition(b.at);
        // Raising the collider by half its height puts its base on the ground. The walls below use
        // the same offset and size, so what is seen matches what is solid.
        building->addComponent<eng::BoxCollider>(b.size)->setCenter({0, b.size.y / 2, 0});
        shape(scene, building, "walls", {0, b.size.y / 2, 0}, b.size, b.color);
    }
}

void buildTraffic(eng::Scene& scene) {
    Object* traffic = scene.createObject(demo::kTraffic);
    // The lane lines run 1.75 and 5.25 inside the road's outer edge, in the middle of the two
    // outermost lanes.
    auto* system = traffic->addComponent<TrafficSystem>();
    // The outer lane carries the faster traffic.
    system->lanes = {{loop(kLaneWidth * 0.5f), 14}, {loop(kLaneWidth * 1.5f), 10}};
    const Color paints[] = {{0.8f, 0.1f, 0.1f, 1},
                            {0.1f, 0.3f, 0.8f, 1},
                            {0.9f, 0.8f, 0.2f, 1},
                            {0.9f, 0.9f, 0.9f, 1},
                            {0.1f, 0.6f, 0.3f, 1}};
    for (int i = 0; i < demo::kTrafficCars; ++i) {
        // Cars alternate between the lanes: even i goes to the outer one, odd i to the inner.
        const bool outer = i % 2 == 0;
        const LanePath lane(system->lanes[outer ? 0 : 1].points);
        Object* car = scene.createObject("traffic car " + std::to_string(i + 1));
        car->setTag("TrafficCar");
        // i / 2 is a whole-number slot within the lane: cars 0 and 1 both take slot 0, each in its
        // own lane, and cars 2 and 3 take slot 1. The slots are spread evenly along the lane's
        // length, which counts on kTrafficCars being even.
        car->transform().setPosition(
            lane.pointAt(lane.length() * static_cast<float>(i / 2) / (demo::kTrafficCars / 2)));
        // The collider follows carSize and is raised by half its height, so the car's origin is at
        // its base. The shapes below have fixed sizes and do not follow carSize.
        car->addComponent<eng::BoxCollider>(system->carSize)->setCenter({0, system->carSize.y / 2, 0});
        car->addComponent<DamageReceiver>();
        // The 5 must match the number of paints above.
        const Color paint = paints[i % 5];
        shape(scene, car, "body", {0, 0.55f, 0}, {2, 0.8f, 4}, paint);
        shape(scene, car, "cabin", {0, 1.2f, -0.3f}, {1.7f, 0.6f, 2}, {0.2f, 0.25f, 0.3f, 1});
    }
}

eng::Object* buildCar(eng::Scene& scene) {
    Object* car = scene.createObject(demo::kCar);
    car->setTag("Player");
    // x = -80 + 8.75 = -71.25, the middle of the third lane in from the edge, clear of the traffic
    // at -78.25 and -74.75. The 1.2 high box centred at y = 0.6 just touches the ground.
    car->transform().setPosition({-kHalfX + kLaneWidth * 2.5f, 0.6f, -20});
    car->addComponent<eng::BoxCollider>(Vec3{2, 1.2f, 4.2f});
    car->addComponent<eng::RigidBody>()->setMass(1200);
    auto* controller = car->addComponent<CarController>();
    shape(scene, car, "body", {0, 0, 0}, {2, 0.9f, 4.2f}, {0.95f, 0.45f, 0.1f, 1});
    shape(scene, car, "roof", {0, 0.7f, -0.2f}, {1.8f, 0.6f, 2.2f}, {0.15f, 0.15f, 0.2f, 1});
    buildVehicleControls(scene, *controller, demo::kCarControls);
    return car;
}

eng::Object* buildBike(eng::Scene& scene) {
    Object* bike = scene.createObject(demo::kBike);
    bike->setTag("Player");
    bike->transform().setPosition({-kHalfX + kLaneWidth * 2.5f, 0.9f, 0});  // the capsule stands on the road
    bike->addComponent<eng::CapsuleCollider>(0.4f, 2.0f)->setCenter({0, 0.1f, 0});
    bike->addComponent<eng::RigidBody>()->setMass(220);
    auto* controller = bike->addComponent<BikeController>();
    // The visible parts hang from this frame, which the controller gets as its leanPivot, while
    // the collider and the body stay on the bike itself. Turning the frame therefore leaves the
    // capsule upright.
    Object* frame = scene.createObject("frame", bike);
    controller->leanPivot = frame;
    shape(scene, frame, "chassis", {0, 0.1f, 0}, {0.35f, 0.5f, 1.8f}, {0.1f, 0.1f, 0.12f, 1});
    shape(scene, frame, "rider", {0, 0.9f, -0.1f}, {0.5f, 0.9f, 0.4f}, {0.2f, 0.3f, 0.8f, 1});
    eng::Object* controls = buildVehicleControls(scene, *controller, demo::kBikeControls);
    controls->setActive(false);  // the car's pedals are on screen; one set at a time
    return bike;
}

void buildRobot(eng::Scene& scene) {
    Object* robot = scene.createObject(demo::kRobot);
    robot->setTag("Player");
    // 6 outside the road's west edge at x = -80. The origin is at the feet: the capsule is 2 high
    // and centred 1 above it.
    robot->transform().setPosition({-kHalfX - 6, 0, -30});
    robot->addComponent<eng::CapsuleCollider>(0.5f, 2.0f)->setCenter({0, 1, 0});
    robot->addComponent<eng::RigidBody>()->setIsKinematic(true);
    shape(scene, robot, "torso", {0, 1.2f, 0}, {0.9f, 1.0f, 0.5f}, {0.7f, 0.7f, 0.75f, 1});
    shape(scene, robot, "head", {0, 2.0f, 0}, {0.5f, 0.5f, 0.5f}, {0.85f, 0.85f, 0.9f, 1});

    // Made as a template and not as an ordinary object; the launcher below receives it as its
    // projectile.
    Object* rocket = scene.createTemplate("rocket");
    rocket->addComponent<eng::SphereCollider>(0.2f);
    rocket->addComponent<eng::RigidBody>()->setUseGravity(false);
    rocket->addComponent<Projectile>();
    shape(scene, rocket, "shell", {}, {0.25f, 0.25f, 0.6f}, {0.9f, 0.3f, 0.1f, 1}, eng::MeshShape::Sphere);

    // A child of the robot, so the launcher and its flash move along with it.
    Object* gun = scene.createObject(demo::kLauncher, robot);
    gun->transform().setLocalPosition({0.6f, 1.3f, 0.8f});
    auto* launcher = gun->addComponent<Launcher>();
    launcher->projectile = rocket;
    launcher->fireRate = 4;
    launcher->muzzleEffect =
        shape(scene, gun, "flash", {0, 0, 0.3f}, {0.3f, 0.3f, 0.3f}, {1, 0.9f, 0.4f, 1}, eng::MeshShape::Sphere);
    launcher->muzzleEffect->setActive(false);

    Object* ui = scene.createObject("JoystickCanvas");
    ui->addComponent<eng::Canvas>()->sortingOrder = 1;
    ui->addComponent<eng::RectTransform>();
    Object* pad = scene.createObject(demo::kJoystick, ui);
    auto* rect = pad->addComponent<eng::RectTransform>();
    // Both anchors are the same point, the left edge at half height, so the pad keeps its 220 by
    // 220 size instead of stretching with the canvas.
    rect->anchorMin = rect->anchorMax = {0, 0.5f};
    rect->sizeDelta = {220, 220};
    rect->setAnchoredPosition({170, 0});
    pad->addComponent<eng::Image>()->color = {1, 1, 1, 0.35f};
    auto* stick = pad->addComponent<VirtualJoystick>();
    stick->controlled = robot;
    stick->verticalSpeed = 5;
}

void buildCamera(eng::Scene& scene, Object* bike) {
    Object* camera = scene.createObject("Main Camera");
    camera->setTag("MainCamera");
    // The bike must already be in place, since its position is read here: from (-71.25, 0.9, 0)
    // the camera starts at (-71.25, 3.9, -8), above and behind.
    camera->transform().setPosition(bike->transform().position() + Vec3{0, 3, -8});
    camera->addComponent<eng::Camera>();
    camera->addComponent<BikeCamera>()->target = bike;
}

}  // namespace

// The bike has to be built before the camera, which takes it as its target. The car, the bike and
// the robot all carry the "Player" tag, so a lookup by that tag alone does not single one out.
void buildPackagesDemoScene(eng::Scene& scene) {
    buildGround(scene);
    buildBuildings(scene);
    buildTraffic(scene);
    buildCar(scene);
    Object* bike = buildBike(scene);
    buildRobot(scene);
    buildCamera(scene, bike);
}

}  // namespace test
