#pragma once

#include <string>

#include "engine/math/color.h"

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace game {

/// The low-poly looks of the game's vehicles and the robot, built from the renderer's shapes.
enum class ModelKind { Robot, Car, Truck, Bike, Helicopter, Plane, TrafficCar, Wreck, SupplyCrate, Rocket };

/// Builds the look of `kind` as child objects of `root` (while a scene is built, or in a running one):
/// each part an object with a MeshFilter and MeshRenderer, named for what it is, so the game and tests
/// can find them: the robot's "head", "torso", "arm_left", "arm_right", "leg_left", "leg_right"; the
/// wheels "wheel_front_left" ... ("wheel_front" and "wheel_back" on the bike); the helicopter's
/// "rotor" and "tail_rotor" and the plane's "propeller" (these three turn, with a Spinner); the plane's
/// "wing"; the supply crate's "box" and "emblem_front"; the rocket's "body", "flame" and "trail". `color` paints the
/// body; tyres, glass, lights and the crate's frame and emblems have their own colours.
///
/// The robot's legs (with their feet) hang from the joints "hip_left" and "hip_right", its arms (with
/// their hands) from "shoulder_joint_left" and "shoulder_joint_right": unscaled, unturned objects at
/// the top of each limb, which RobotPose turns. The bike's "wheel_front" and "wheel_back" are likewise
/// hubs whose local X axis is the axle, with the tyre and its spokes hanging from them.
///
/// The model stands on its root's origin (the lowest point at y = 0), faces +Z, and has the size of
/// the real thing in world units: the robot 7.9 high, the car 4.4 long, the truck 7, the bike 2.2,
/// the helicopter 12.4 with its rotor, the plane 13 across the wings, the crate a 1 unit cube, the
/// rocket 1.7 long with its glowing trail 3 more behind it (the one look centred on its origin, where
/// it leaves the muzzle: its nose at z = 0.85). Scale
/// the root to change that.
/// Returns the part objects' parent, which is `root` itself.
eng::Object& buildModel(eng::Scene& scene, eng::Object& root, ModelKind kind, eng::Color color);

/// The robot's limb joints, as named among its parts, and their heights above its feet.
inline constexpr const char* kRobotHipLeft = "hip_left";
inline constexpr const char* kRobotHipRight = "hip_right";
inline constexpr const char* kRobotShoulderLeft = "shoulder_joint_left";
inline constexpr const char* kRobotShoulderRight = "shoulder_joint_right";
inline constexpr float kRobotHipHeight = 3.2f;
inline constexpr float kRobotShoulderHeight = 5.8f;

/// A colour from the traffic palette, picked by `index` (any value; it wraps): what the traffic
/// gives its cars so a street shows several.
eng::Color trafficColor(int index);

}  // namespace game
