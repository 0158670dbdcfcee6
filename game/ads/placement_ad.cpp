/*
 * Looks up the scene's Vorn_QuorrelAds on every call and keeps no pointer, so callers must test
 * each result for null; requiredFacade also logs which component and object lacked it.
 */
#include "game/ads/placement_ad.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/log.h"
#include "game/ads/vorn_quorrel_ads.h"

namespace game {

Vorn_QuorrelAds* PlacementAd::facade() { return Vorn_QuorrelAds::Instance(scene()); }

Vorn_QuorrelAds* PlacementAd::requiredFacade() {
    Vorn_QuorrelAds* found = facade();
    if (!found)
        runtime().log().error(typeName() + " on " + object().name() +
                              ": the scene has no Vorn_QuorrelAds; add one with the scene's other objects");
    return found;
}

}  // namespace game
