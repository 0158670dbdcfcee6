#pragma once

#include "game/ads/placement_ad.h"

/// A native ad laid out on this object while it is shown. Quiet in a scene without a facade.
class Vorn_QuorrelNativeAd : public game::PlacementAd {
public:
    int sceneIndex = 0;

protected:
    void onEnable() override;
    void onDisable() override;
};
