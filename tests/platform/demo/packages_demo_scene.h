#pragma once

namespace eng {
class Scene;
}

namespace test {

/// Names of what the packages demo holds, for whoever drives or checks it.
namespace demo {
inline constexpr const char* kCar = "car";
inline constexpr const char* kBike = "bike";
inline constexpr const char* kRobot = "robot";
inline constexpr const char* kJoystick = "playerjoystick";
inline constexpr const char* kTraffic = "Traffic";
inline constexpr const char* kCarControls = "CarControls";
inline constexpr const char* kBikeControls = "BikeControls";
inline constexpr const char* kLauncher = "launcher";
inline constexpr int kTrafficCars = 14;
}  // namespace demo

/// The packages test's scene, where every package runs at once: a city block with a road loop of two
/// lanes and its traffic (each car a damage receiver), the player's car with its pedal canvas, the
/// motorbike with the camera chasing it, and a robot walked by the joystick with a launcher in its
/// hand. Called as the scene's builder.
void buildPackagesDemoScene(eng::Scene& scene);

}  // namespace test
