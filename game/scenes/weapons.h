#pragma once

#include <memory>
#include <vector>

namespace eng {
class Object;
class Scene;
class Sprite;
}  // namespace eng

namespace game {

/// The weapon selector's four weapons as built into the gameplay scene, by weapon number (Weapon).
struct GameplayWeapons {
    /// The launchers, each on an object of its own that the selector moves to the muzzle.
    std::vector<eng::Object*> launchers;
    /// The models in the robot's right hand; the first shown, the others hidden.
    std::vector<eng::Object*> robotModels;
    /// The weapon button's pictures.
    std::vector<std::shared_ptr<const eng::Sprite>> icons;
};

/// Builds the four weapons a player tells apart by rate, rounds and sound: a machine gun (ten small
/// yellow tracers a second), a cannon (a big orange shell and a second and a half to reload), a laser
/// (long cyan bolts that never run dry) and flak (green bursts that stray). Each launcher reports its
/// shots to the controller on "controls"; their rounds damage what they hit and go after a few seconds.
GameplayWeapons buildWeapons(eng::Scene& scene, eng::Object& robot);

}  // namespace game
