#pragma once

#include "engine/base/ref.h"
#include "game/ads/placement_ad.h"

namespace eng {
class Object;
}

/// A test panel that drives the facade from its buttons: banners of two placements, the interstitial,
/// a rewarded video, and a reload of the main menu behind a loading screen.
class TestAdsScript : public game::PlacementAd {
public:
    static constexpr float kReloadSeconds = 5;
    static constexpr int kMainMenuBuildIndex = 1;

    int SceneIndex = 0;
    int BigSceneIndex = 0;
    eng::Ref<eng::Object> LoadingAd;

    void Banner();
    void BigBanner();
    void HideBanner();
    void ShowInterstitial();
    void RewardedVideo();
    void Reload();

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void start() override;

private:
    eng::Routine reloadMainMenu();
};
