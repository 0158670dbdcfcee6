/*
 * Turns the showing and hiding of screens and panels into banner and interstitial calls on the
 * scene's facade. Each handler looks the facade up again and, when there is none, skips the ads
 * after requiredFacade has logged an error.
 */
#include "game/ads/screen_ads.h"

#include "engine/core/runtime.h"
#include "engine/core/static_state.h"
#include "engine/device/log.h"
#include "game/ads/vorn_quorrel_ads.h"

bool BackToMainMenuAd::isBack = false;

namespace {

const eng::StaticReset reset([] { BackToMainMenuAd::isBack = false; });

}  // namespace

void ShowSmartBanner::onEnable() {
    if (Vorn_QuorrelAds* ads = requiredFacade()) ads->ShowSmartBanner(sceneIndex);
}

void LoadingAd::onEnable() {
    if (Vorn_QuorrelAds* ads = requiredFacade()) ads->ShowSmartBanner(sceneIndex);
}

void LoadingAd::onDisable() {
    if (Vorn_QuorrelAds* ads = requiredFacade()) ads->HideBanner();
}

// A screen that is hidden first and destroyed later asks for HideBanner both times.
void LoadingAd::onDestroy() {
    if (Vorn_QuorrelAds* ads = requiredFacade()) ads->HideBanner();
}

void SelectionSceneAds::onEnable() {
    if (Vorn_QuorrelAds* ads = requiredFacade()) {
        ads->ShowInterstitial(sceneIndex);
        ads->ShowSmartBanner(sceneIndex);
    }
}

void BackToMainMenuAd::onEnable() {
    if (Vorn_QuorrelAds* ads = requiredFacade()) {
        // The first showing of the run is the player arriving, not coming back.
        if (isBack) ads->ShowInterstitial(sceneIndex);
        ads->ShowSmartBanner(sceneIndex);
    }
    // Set even when no facade was found, and shared by all instances: the first showing brings
    // only the banner, the second an interstitial as well.
    isBack = true;
}

void PanelAds::onEnable() {
    if (Vorn_QuorrelAds* ads = requiredFacade()) {
        // The banner is asked for before the interstitial here, the reverse of SelectionSceneAds.
        ads->ShowSmartBanner(PanelAdsIndex);
        ads->ShowInterstitial(PanelAdsIndex);
    }
}

void PanelAds::onDisable() {
    if (Vorn_QuorrelAds* ads = requiredFacade()) ads->ShowSmartBanner(SmartBannerIndex);
}

void PrivacyPolicyAd::onEnable() {
    // An unset index still works (it is the splash's banner); the line tells whoever authored the panel.
    if (sceneIndex == 0) runtime().log().error("Add Scene Index in PrivacyPolicyAd");
    if (Vorn_QuorrelAds* ads = requiredFacade()) ads->HideBanner();
}

void PrivacyPolicyAd::onDisable() {
    // Also runs with an index of 0, which then asks for the banner of index 0.
    if (Vorn_QuorrelAds* ads = requiredFacade()) ads->ShowSmartBanner(sceneIndex);
}
