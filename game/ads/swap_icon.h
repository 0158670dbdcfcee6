#pragma once

#include "game/ads/placement_ad.h"

/// Makes the ad on its first child blink out for 0.5 s every 6.5 s of game time, so an icon ad placed
/// there is asked for afresh; hides itself while the ad service hides all ads.
class SwapIcon : public game::PlacementAd {
public:
    static constexpr float kShownSeconds = 6;
    static constexpr float kGapSeconds = 0.5f;

    /// Authored with the other placements; the swap itself never reads it.
    int sceneIndex = 0;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    eng::Routine DelayForAdIcon();
    void setFirstChildActive(bool active);
};
