#pragma once

namespace eng {
class Scene;
}

namespace game {

/// Puts the promotion client in `scene`: a "Marvanklocal" object that loads the promotion data when it
/// is the first of the run to start, and the pre-loader's "LoadAdIcon" object, which survives scene
/// changes (a later scene's copy gives way to the one already there). Goes after the scene's GameId,
/// whose stored value names the maker's folder.
void addPromoClient(eng::Scene& scene);

}  // namespace game
