#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
class Scene;
}  // namespace eng
namespace plat {
class AdsMediation;
}

/// The one place through which the game asks for ads: every banner, interstitial, native ad, icon ad
/// and rewarded video goes through here by placement index, which is passed on unchecked.
///
/// One per scene: the first to awake registers itself, a later one removes its own object. Each facade
/// that registers (on waking, before the scene's placements are shown) initialises the mediation service again with its
/// `userConsent` and hides the banner. Every show and hide writes its fixed log line and runs its calls under a
/// catch-all: a failure of the service is written to the error log as its message alone, and the operation ends.
class Vorn_QuorrelAds : public eng::Component {
public:
    /// The registered facade; reads as absent once its object is destroyed.
    static eng::Ref<Vorn_QuorrelAds> _instance;

    /// The registered facade, or else the first on an active object of `scene`, which is then
    /// registered (null when the scene has none). Should that search fail, the failure is logged and a
    /// fresh object "Vorn_QuorrelAds" with the facade is made in `scene`.
    static Vorn_QuorrelAds* Instance(eng::Scene& scene);

    /// The user's consent to personalised ads, handed to the service at initialisation. Set when the
    /// scene is authored.
    bool userConsent = false;

    void initializeAds();
    /// The service's own setting that hides all ads; a failure of the service reaches the caller.
    bool IsHideAds();
    bool IsRewardedVideoAvailable(int Scene_Index);

    void ShowSmartBanner(int Scene_Index);
    void HideBanner();
    void ShowInterstitial(int Scene_Index);
    void ShowNativeAd(eng::Object* nativePanel, int Scene_Index);
    void HideNativeAd(int Scene_Index);
    void ShowAdIcon(eng::Object* adIcon, int Scene_Index);
    void HideAdIcon(eng::Object* adIcon, int Scene_Index);
    void MoreAppsShowAdIcon(eng::Object* adIcon, int Scene_Index);
    void MoreAppsHideAdIcon(eng::Object* adIcon, int Scene_Index);
    void ShowRewardedVideo(int Scene_Index);
    void LoadRewardedVideo(int Scene_Index);
    void MoreApps();
    void RateUs();

    // The service's callbacks as the game declares them. Nothing registers them, so a finished
    // rewarded video grants nothing.
    void onRewardedVideoCompleted() {}
    void onAdweaveInitialization() {}
    void onInterstitialAdShown() {}
    void onInterstitialAdClicked() {}
    void onVideoAdShown() {}
    void onVideoAdClicked() {}
    void onRewardedVideoAdShown() {}
    void onRewardedVideoAdCompleted() {}
    void onRewardedVideoAdClick() {}
    void onPopupAdShown() {}
    void onNativeAdLoaded() {}
    void onNativeAdFailedToLoad() {}

protected:
    void awake() override;

private:
    plat::AdsMediation& service();
    /// Runs `calls` on the service; a failure is written to the error log as its message and ends the
    /// operation.
    template <class Calls>
    void guarded(Calls&& calls);
};
