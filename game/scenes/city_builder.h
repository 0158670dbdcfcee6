#pragma once

namespace eng {
class Random;
class Scene;
}  // namespace eng

namespace game {

struct CityLayout;

/// Builds the city of `layout` into `scene`: the ground under everything, the streets, each block's
/// sidewalk, buildings (or, on the plaza, paving and the enemy's crate drop) and street furniture, and
/// the traffic with its cars on their lanes. The heights,
/// footprints and colours of buildings and the paint of cars are drawn from `random` (the run's), in a
/// fixed order, so a seed always gives the same city. Called while the gameplay scene is built.
void buildCity(eng::Scene& scene, const CityLayout& layout, eng::Random& random);

}  // namespace game
