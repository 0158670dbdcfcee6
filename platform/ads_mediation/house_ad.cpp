#include "platform/ads_mediation/house_ad.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "platform/ads_mediation/house_ads.h"

namespace plat {

HouseAd::HouseAd(HouseAds& owner, AdKind kind, int index, float closeDelay)
    : owner_(&owner), kind_(kind), index_(index), closeDelay_(closeDelay) {}

HouseAd::~HouseAd() {
    if (owner_) owner_->forget(*this);
}

eng::Object* HouseAd::host() const { return object().parent(); }

void HouseAd::close() {
    // Without its service (gone before the scene) the ad still leaves: a player is never stuck behind it.
    if (owner_)
        owner_->onClose(*this);
    else
        scene().destroy(&object());
}

void HouseAd::start() {
    if (object().findChild(HouseAds::kCloseButtonName)) startRoutine(revealCloseButton());
}

eng::Routine HouseAd::revealCloseButton() {
    co_await eng::realSeconds(closeDelay_);
    if (eng::Object* button = object().findChild(HouseAds::kCloseButtonName)) button->setActive(true);
}

}  // namespace plat
