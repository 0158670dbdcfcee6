#include "game/scenes/ad_facade_object.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/ads/vorn_quorrel_ads.h"

namespace game {

void addAdFacade(eng::Scene& scene) {
    scene.createObject("Vorn_QuorrelAds")->addComponent<Vorn_QuorrelAds>()->userConsent = false;
}

}  // namespace game
