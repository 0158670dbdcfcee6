#pragma once

#include "game/ads/placement_ad.h"

/// An icon ad placed on this object while it is shown, replaced by a fresh one every 8.5 s of game time.
/// Quiet in a scene without a facade.
class Vorn_QuorrelIconAd : public game::PlacementAd {
public:
    static constexpr float kShownSeconds = 8;
    static constexpr float kGapSeconds = 0.5f;

    int sceneIndex = 0;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    eng::Routine DelayForAdIcon();
    void showIcon();
    void hideIcon();
};
