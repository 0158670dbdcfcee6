#include "platform/ads_mediation/ads_mediation.h"

#include <stdexcept>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace plat {

AdsMediation::AdsMediation(eng::Runtime& runtime, AdConfig config)
    : runtime_(runtime), config_(std::move(config)), houseAds_(runtime) {
    // A full-screen rewarded video closed by the player: the next one is fetched, as mediation does.
    rewardedClosed_ = houseAds_.closed().connect([this](AdKind kind, int index) {
        if (kind == AdKind::Rewarded) readyRewarded_.insert(index);
    });
}

AdsMediation& AdsMediation::install(eng::Runtime& runtime) {
    eng::Device& device = runtime.device();
    return runtime.services().emplace<AdsMediation>(
        runtime,
        AdConfig::load(device.paths().packaged() / AdConfig::kFileName, device.app().identifier(), runtime.log()));
}

void AdsMediation::record(AdCall call, std::optional<int> index, const eng::Object* object,
                          std::optional<bool> consent) {
    AdCallRecord record{call, index, object ? object->name() : std::string(), consent};
    calls_.push_back(record);
    called_.emit(record);
    if (failure_ && (!failure_->only || *failure_->only == call)) throw std::runtime_error(failure_->message);
}

void AdsMediation::setFailure(std::string message, std::optional<AdCall> only) {
    failure_ = Failure{std::move(message), only};
}

const AdPlacement* AdsMediation::fill(int index, AdKind kind) {
    if (config_.hideAllAds) return nullptr;
    const AdPlacement* placement = config_.find(index, kind);
    if (!placement)
        runtime_.log().warning("Ads mediation: no " + std::string(adKindName(kind)) + " placement " +
                               std::to_string(index) + " is configured; nothing to show");
    return placement;
}

bool AdsMediation::hasHost(const eng::Object* object, AdCall call) {
    if (object) return true;
    runtime_.log().error("Ads mediation: " + std::string(adCallName(call)) + " needs the object to place the ad on");
    return false;
}

void AdsMediation::preloadRewarded() {
    for (const AdPlacement& p : config_.placements)
        if (p.kind == AdKind::Rewarded) readyRewarded_.insert(p.index);
}

void AdsMediation::initialize(bool consent) {
    record(AdCall::Initialize, std::nullopt, nullptr, consent);
    consent_ = consent;
    preloadRewarded();
}

void AdsMediation::hideBanner() {
    record(AdCall::HideBanner);
    houseAds_.hideBanner();
}

void AdsMediation::showBanner(int index) {
    record(AdCall::ShowBanner, index);
    if (const AdPlacement* p = fill(index, AdKind::Banner)) houseAds_.showBanner(*p);
}

void AdsMediation::showInterstitial(int index) {
    record(AdCall::ShowInterstitial, index);
    if (const AdPlacement* p = fill(index, AdKind::Interstitial)) houseAds_.showFullScreen(*p, kInterstitialCloseDelay);
}

void AdsMediation::showNativeAd(eng::Object* panel, int index) {
    record(AdCall::ShowNativeAd, index, panel);
    if (!hasHost(panel, AdCall::ShowNativeAd)) return;
    if (const AdPlacement* p = fill(index, AdKind::Native)) houseAds_.showNative(*panel, *p);
}

void AdsMediation::hideNativeAd(int index) {
    record(AdCall::HideNativeAd, index);
    houseAds_.hideNative(index);
}

void AdsMediation::showIconAd(eng::Object* object, int index) {
    record(AdCall::ShowIconAd, index, object);
    if (!hasHost(object, AdCall::ShowIconAd)) return;
    if (const AdPlacement* p = fill(index, AdKind::Icon)) houseAds_.showIcon(*object, *p);
}

void AdsMediation::removeIconAd(eng::Object* object, int index) {
    record(AdCall::RemoveIconAd, index, object);
    if (hasHost(object, AdCall::RemoveIconAd)) houseAds_.removeIcon(*object, index);
}

void AdsMediation::showRewardedVideo(int index) {
    record(AdCall::ShowRewardedVideo, index);
    const AdPlacement* p = fill(index, AdKind::Rewarded);
    if (!p) return;
    if (!readyRewarded_.contains(index)) {
        runtime_.log().warning("Ads mediation: no rewarded video is loaded for placement " + std::to_string(index));
        return;
    }
    if (houseAds_.showFullScreen(*p, kRewardedCloseDelay)) readyRewarded_.erase(index);
}

void AdsMediation::loadRewardedVideo(int index) {
    record(AdCall::LoadRewardedVideo, index);
    if (fill(index, AdKind::Rewarded)) readyRewarded_.insert(index);
}

bool AdsMediation::isRewardedVideoAvailable(int index) {
    record(AdCall::IsRewardedVideoAvailable, index);
    return !config_.hideAllAds && readyRewarded_.contains(index);
}

bool AdsMediation::isHideAds() {
    record(AdCall::IsHideAds);
    return config_.hideAllAds;
}

std::string AdsMediation::moreAppsLink() {
    record(AdCall::MoreAppsLink);
    return config_.moreAppsLink;
}

std::string AdsMediation::rateUsLink() {
    record(AdCall::RateUsLink);
    return config_.rateUsLink;
}

void AdsMediation::setHideAds(bool hide) {
    config_.hideAllAds = hide;
    if (hide) houseAds_.removeAll();
}

}  // namespace plat
