#pragma once

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace game {

/// The wreck a destroyed car leaves (a template): the burnt-out car's look, every part with a box of
/// its own for physics, a little smaller than the part, so the pieces that fly apart bounce off the
/// street and each other instead of sinking through it.
eng::Object* buildCarWreckTemplate(eng::Scene& scene);

}  // namespace game
