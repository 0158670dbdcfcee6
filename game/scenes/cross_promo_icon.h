#pragma once

#include "game/scenes/scene_shapes.h"

class MiniADdIcon_script;

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace game {

/// A cross-promotion icon at `place` under `parent`, in a holder "CrossPromo" that gives the slide its
/// origin: the picture "OnMiniaddicon" (a tap opens the
/// promoted game's store page) with its next-icon slot as first child, a see-through copy one icon
/// width to its right that the slide carries in, and a small close button "OnCrossbtn" in its top-right
/// corner. It rotates through the promoted games.
MiniADdIcon_script* addCrossPromoIcon(eng::Scene& scene, eng::Object* parent, const UiPlace& place);

}  // namespace game
