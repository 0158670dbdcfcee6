#include "game/ads/swap_icon.h"

#include "engine/core/object.h"
#include "game/ads/vorn_quorrel_ads.h"

void SwapIcon::onEnable() {
    Vorn_QuorrelAds* ads = facade();
    if (ads && ads->IsHideAds())
        object().setActive(false);
    else
        startRoutine(DelayForAdIcon());
}

void SwapIcon::onDisable() { stopAllRoutines(); }

void SwapIcon::onDestroy() { setFirstChildActive(false); }

eng::Routine SwapIcon::DelayForAdIcon() {
    for (;;) {
        co_await eng::seconds(kShownSeconds);
        setFirstChildActive(false);
        co_await eng::seconds(kGapSeconds);
        setFirstChildActive(true);
    }
}

void SwapIcon::setFirstChildActive(bool active) {
    if (!facade()) return;
    if (eng::Object* child = object().firstChild()) child->setActive(active);
}
