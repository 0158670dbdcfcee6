#pragma once

namespace eng {
class Random;
class Scene;
}  // namespace eng

namespace game {

struct CityLayout;

/// Builds what closes the city's world off (`layout.edge`), under one root "world edge":
/// - the wall: a low wall round the ground, a little inside its rim, that a car or a walking robot
///   can't cross, so the edge shows before anything happens;
/// - groves of trees scattered over the open land between the streets and the wall (their places
///   drawn from `random`);
/// - water beyond the ground to the horizon;
/// - the fail volumes, trigger boxes with a MissionFail each: "MissionFail (north)", "(south)",
///   "(east)" and "(west)" standing beyond the ground's rim from deep below it up to the ceiling,
///   "MissionFail (above)" on top of the airspace and "MissionFail (below)" under all of it, which
///   catches whatever falls off or through the world. They are thick enough that no form moves
///   through one in a frame.
void buildWorldEdge(eng::Scene& scene, const CityLayout& layout, eng::Random& random);

}  // namespace game
