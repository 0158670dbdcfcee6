#include "game/ads/vorn_quorrel_native_ad.h"

#include "game/ads/vorn_quorrel_ads.h"

void Vorn_QuorrelNativeAd::onEnable() {
    if (Vorn_QuorrelAds* ads = facade()) ads->ShowNativeAd(&object(), sceneIndex);
}

void Vorn_QuorrelNativeAd::onDisable() {
    if (Vorn_QuorrelAds* ads = facade()) ads->HideNativeAd(sceneIndex);
}
