#pragma once

namespace eng {
class Object;
class Scene;
}  // namespace eng

class RoboTransformControler_Vorn17;

namespace game {

struct GameplayForms;
struct GameplayHud;

/// Arms the gameplay scene: a rocket launcher (`Rocketbombing`, firing the rocket template) on every
/// form's "rocketnozzle"; the weapon selector (`WeaponController`) with its four weapons beside the
/// controller on the "controls" hub; the fire buttons in the game controls ("onfire" for a rocket,
/// "onfireweapon" held for the selected weapon, "changeweaponsystem" with the weapon's picture); and
/// the crosshair on a canvas of its own, over the world and under the level's panels. Returns the
/// rocket template the launchers fire, for the scene to give it what a rocket does on impact.
eng::Object* buildGameplayFiring(eng::Scene& scene, const GameplayForms& forms, const GameplayHud& hud,
                                 RoboTransformControler_Vorn17& controller);

}  // namespace game
