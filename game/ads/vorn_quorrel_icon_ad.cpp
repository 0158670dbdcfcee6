#include "game/ads/vorn_quorrel_icon_ad.h"

#include "game/ads/vorn_quorrel_ads.h"

void Vorn_QuorrelIconAd::onEnable() {
    showIcon();
    startRoutine(DelayForAdIcon());
}

void Vorn_QuorrelIconAd::onDisable() {
    hideIcon();
    // A shown-hidden-shown object runs one refresh loop, never two.
    stopAllRoutines();
}

void Vorn_QuorrelIconAd::onDestroy() { hideIcon(); }

eng::Routine Vorn_QuorrelIconAd::DelayForAdIcon() {
    for (;;) {
        co_await eng::seconds(kShownSeconds);
        hideIcon();
        co_await eng::seconds(kGapSeconds);
        showIcon();
    }
}

void Vorn_QuorrelIconAd::showIcon() {
    if (Vorn_QuorrelAds* ads = facade()) ads->ShowAdIcon(&object(), sceneIndex);
}

void Vorn_QuorrelIconAd::hideIcon() {
    if (Vorn_QuorrelAds* ads = facade()) ads->HideAdIcon(&object(), sceneIndex);
}
