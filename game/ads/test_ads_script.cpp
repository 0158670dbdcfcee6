#include "game/ads/test_ads_script.h"

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "game/ads/vorn_quorrel_ads.h"
#include "platform/ads_mediation/ads_mediation.h"

void TestAdsScript::start() {
    Banner();
    // Straight to the service: the panel tests the video the facade will be asked to show.
    runtime().services().get<plat::AdsMediation>().loadRewardedVideo(SceneIndex);
}

void TestAdsScript::Banner() {
    if (Vorn_QuorrelAds* ads = requiredFacade()) ads->ShowSmartBanner(SceneIndex);
}

void TestAdsScript::BigBanner() {
    if (Vorn_QuorrelAds* ads = requiredFacade()) ads->ShowSmartBanner(BigSceneIndex);
}

void TestAdsScript::HideBanner() {
    if (Vorn_QuorrelAds* ads = requiredFacade()) ads->HideBanner();
}

void TestAdsScript::ShowInterstitial() {
    if (Vorn_QuorrelAds* ads = requiredFacade()) ads->ShowInterstitial(SceneIndex);
}

void TestAdsScript::RewardedVideo() {
    if (Vorn_QuorrelAds* ads = requiredFacade()) ads->ShowRewardedVideo(SceneIndex);
}

void TestAdsScript::Reload() {
    if (LoadingAd) LoadingAd->setActive(true);
    startRoutine(reloadMainMenu());
}

eng::Routine TestAdsScript::reloadMainMenu() {
    co_await eng::seconds(kReloadSeconds);
    runtime().scenes().loadScene(kMainMenuBuildIndex);
}

void TestAdsScript::remapReferences(eng::ReferenceRemap& remap) { remap(LoadingAd); }
