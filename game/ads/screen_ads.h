#pragma once

#include "game/ads/placement_ad.h"

// The banner and interstitial placements of screens and panels: each asks the scene's facade for its
// ads when its object is shown or hidden, with the placement indices authored on it.

/// Shown: the banner of `sceneIndex`.
class ShowSmartBanner : public game::PlacementAd {
public:
    int sceneIndex = 0;

protected:
    void onEnable() override;
};

/// A loading screen's banner: up while the screen is shown, down when it is hidden or destroyed.
class LoadingAd : public game::PlacementAd {
public:
    int sceneIndex = 0;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

/// Shown: an interstitial, then the banner, both of `sceneIndex`.
class SelectionSceneAds : public game::PlacementAd {
public:
    int sceneIndex = 0;

protected:
    void onEnable() override;
};

/// The main menu's ads: the banner each time it is shown, and from the second showing of the run on
/// (the player coming back) an interstitial before it.
class BackToMainMenuAd : public game::PlacementAd {
public:
    int sceneIndex = 0;
    /// Set by the first showing of any of them; nothing clears it for the rest of the run.
    static bool isBack;

protected:
    void onEnable() override;
};

/// A panel's own banner and interstitial while it is up; the screen's banner again when it closes.
class PanelAds : public game::PlacementAd {
public:
    int PanelAdsIndex = 0;
    int SmartBannerIndex = 0;

protected:
    void onEnable() override;
    void onDisable() override;
};

/// The privacy panel: no banner while the notice is read, the banner of `sceneIndex` once it closes.
class PrivacyPolicyAd : public game::PlacementAd {
public:
    int sceneIndex = 0;

protected:
    void onEnable() override;
    void onDisable() override;
};
