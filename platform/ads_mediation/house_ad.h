#pragma once

#include "engine/core/component.h"
#include "platform/ads_mediation/ad_config.h"

namespace plat {

class HouseAds;

/// Marks the root object of a house ad on the canvas and ties it to the `HouseAds` that made it, so a
/// house ad that goes with its scene or its panel is forgotten, and one that `HouseAds` removes is gone.
///
/// A full-screen ad (interstitial, rewarded video) carries a close button ("CloseAd") that appears after
/// its close delay of real time: a paused game does not hold the player behind an ad.
class HouseAd : public eng::Component {
public:
    HouseAd(HouseAds& owner, AdKind kind, int index, float closeDelay = 0);
    ~HouseAd() override;
    HouseAd(const HouseAd&) = delete;

    AdKind kind() const { return kind_; }
    int index() const { return index_; }
    /// The object the ad is placed on (native panel, icon object); null for banners and full-screen ads.
    eng::Object* host() const;

    /// Bound to the close button.
    void close();

protected:
    void start() override;

private:
    friend class HouseAds;
    eng::Routine revealCloseButton();

    HouseAds* owner_;
    AdKind kind_;
    int index_;
    float closeDelay_;
};

}  // namespace plat
