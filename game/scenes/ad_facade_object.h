#pragma once

namespace eng {
class Scene;
}

namespace game {

/// Puts the scene's ad facade object "Vorn_QuorrelAds" in `scene`: every scene of the game carries one,
/// so each scene that starts initialises the ad service again and the facade is there to be asked.
/// Ads are authored as not personalised.
void addAdFacade(eng::Scene& scene);

}  // namespace game
