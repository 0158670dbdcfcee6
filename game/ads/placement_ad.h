#pragma once

#include "engine/core/component.h"

class Vorn_QuorrelAds;

namespace game {

/// What every ad placement component shares: the scene's ad facade, asked for at the moment of use.
class PlacementAd : public eng::Component {
protected:
    /// The scene's facade, or null when it has none.
    Vorn_QuorrelAds* facade();
    /// The scene's facade for a component that cannot do without one; without it, one error line that
    /// names the fix, and null.
    Vorn_QuorrelAds* requiredFacade();
};

}  // namespace game
