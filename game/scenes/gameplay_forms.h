#pragma once

#include <vector>

#include "engine/math/vec3.h"

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace game {

/// The player's five forms and what their transformations show, as built into the gameplay scene.
struct GameplayForms {
    /// robot, road vehicle ("car"), bike, helicopter, plane: the order of the controller's `players`.
    std::vector<eng::Object*> players;
    eng::Object* animrobot = nullptr;
    eng::Object* robotTransform = nullptr;
    std::vector<eng::Object*> effects;
    /// The robot's follow target and the viewpoint a transformation is watched from.
    eng::Object* robotFollowTarget = nullptr;
    eng::Object* transformViewpoint = nullptr;
    /// The follow camera's preset views: the mission view, a wide view, a close view of the car.
    eng::Object* missionView = nullptr;
    eng::Object* wideView = nullptr;
    eng::Object* truckView = nullptr;
    /// The road vehicle's and the motorbike's controls canvases: [0] and [1] of `playercanvas`.
    std::vector<eng::Object*> controlCanvases;
};

/// Builds the five forms at the robot's start (`start`, facing `heading` degrees): the robot shown,
/// the other four hidden until a transformation brings them, each tagged "Player" with its flight
/// component, rigid body, collider and "rocketnozzle"; the robot with its walking input (JoyStickHandler,
/// whose footstep clip the scene gives it), footstep source and pose; the wheeled two with their
/// controllers and controls canvases (hidden until driven), the bike's wheels turning with its speed;
/// the two transformation models and the effects. Called while the scene is built.
GameplayForms buildGameplayForms(eng::Scene& scene, eng::Vec3 start, float heading);

}  // namespace game
