#include "game/ads/vorn_quorrel_ads.h"

#include <exception>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/device/links.h"
#include "engine/device/log.h"
#include "platform/ads_mediation/ads_mediation.h"

eng::Ref<Vorn_QuorrelAds> Vorn_QuorrelAds::_instance;

namespace {

const eng::StaticReset reset([] { Vorn_QuorrelAds::_instance = nullptr; });

}  // namespace

Vorn_QuorrelAds* Vorn_QuorrelAds::Instance(eng::Scene& scene) {
    return eng::singletonInstance(_instance, scene, "Vorn_QuorrelAds");
}

void Vorn_QuorrelAds::awake() {
    if (!eng::registerSingleton(_instance, *this)) return;
    // At once rather than at the first frame: the scene's placements ask for their ads as their objects
    // are shown, right after this, and the banner hide of the initialisation must not take theirs down.
    runtime().log().info("initialized Adweave");
    initializeAds();
}

plat::AdsMediation& Vorn_QuorrelAds::service() { return runtime().services().get<plat::AdsMediation>(); }

template <class Calls>
void Vorn_QuorrelAds::guarded(Calls&& calls) {
    try {
        calls(service());
    } catch (const std::exception& e) {
        runtime().log().error(e.what());
    }
}

void Vorn_QuorrelAds::initializeAds() {
    guarded([this](plat::AdsMediation& ads) {
        ads.initialize(userConsent);
        HideBanner();
    });
}

bool Vorn_QuorrelAds::IsHideAds() { return service().isHideAds(); }

bool Vorn_QuorrelAds::IsRewardedVideoAvailable(int Scene_Index) {
    return service().isRewardedVideoAvailable(Scene_Index);
}

void Vorn_QuorrelAds::ShowSmartBanner(int Scene_Index) {
    guarded([&](plat::AdsMediation& ads) {
        // At most one banner is up: a new placement's banner replaces the old one.
        ads.hideBanner();
        runtime().log().info("ShowSmartBanner");
        ads.showBanner(Scene_Index);
    });
}

void Vorn_QuorrelAds::HideBanner() {
    guarded([&](plat::AdsMediation& ads) {
        runtime().log().info("HideBanner");
        ads.hideBanner();
    });
}

void Vorn_QuorrelAds::ShowInterstitial(int Scene_Index) {
    guarded([&](plat::AdsMediation& ads) {
        runtime().log().info("ShowInterstitial");
        ads.showInterstitial(Scene_Index);
    });
}

void Vorn_QuorrelAds::ShowNativeAd(eng::Object* nativePanel, int Scene_Index) {
    guarded([&](plat::AdsMediation& ads) {
        runtime().log().info("ShowNativeAd");
        ads.showNativeAd(nativePanel, Scene_Index);
    });
}

void Vorn_QuorrelAds::HideNativeAd(int Scene_Index) {
    guarded([&](plat::AdsMediation& ads) {
        runtime().log().info("HideNativeAd");
        ads.hideNativeAd(Scene_Index);
    });
}

void Vorn_QuorrelAds::ShowAdIcon(eng::Object* adIcon, int Scene_Index) {
    guarded([&](plat::AdsMediation& ads) {
        runtime().log().info("ShowAdIcon");
        ads.showIconAd(adIcon, Scene_Index);
    });
}

void Vorn_QuorrelAds::HideAdIcon(eng::Object* adIcon, int Scene_Index) {
    guarded([&](plat::AdsMediation& ads) {
        runtime().log().info("HideAdIcon");
        ads.removeIconAd(adIcon, Scene_Index);
    });
}

void Vorn_QuorrelAds::MoreAppsShowAdIcon(eng::Object* adIcon, int Scene_Index) {
    guarded([&](plat::AdsMediation& ads) {
        runtime().log().info("MoreAppsShowAdIcon");
        ads.showIconAd(adIcon, Scene_Index);
    });
}

void Vorn_QuorrelAds::MoreAppsHideAdIcon(eng::Object* adIcon, int Scene_Index) {
    guarded([&](plat::AdsMediation& ads) {
        runtime().log().info("MoreAppsHideAdIcon");
        ads.removeIconAd(adIcon, Scene_Index);
    });
}

void Vorn_QuorrelAds::ShowRewardedVideo(int Scene_Index) {
    guarded([&](plat::AdsMediation& ads) {
        runtime().log().info("ShowRewardedVideo");
        ads.showRewardedVideo(Scene_Index);
    });
}

void Vorn_QuorrelAds::LoadRewardedVideo(int Scene_Index) {
    guarded([&](plat::AdsMediation& ads) {
        // The load has always said the same as the show; log readers rely on the one text.
        runtime().log().info("ShowRewardedVideo");
        ads.loadRewardedVideo(Scene_Index);
    });
}

void Vorn_QuorrelAds::MoreApps() {
    guarded([&](plat::AdsMediation& ads) {
        runtime().log().info("MoreApps");
        runtime().device().links().openURL(ads.moreAppsLink());
    });
}

void Vorn_QuorrelAds::RateUs() {
    guarded([&](plat::AdsMediation& ads) {
        runtime().device().links().openURL(ads.rateUsLink());
        runtime().log().info("RateUs");
    });
}
