/*
 * Binds the button on each component's own object to a facade handler when the component starts.
 * Binding is tried once, so the facade must be in the scene by then.
 */
#include "game/ads/store_buttons.h"

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/device/log.h"
#include "engine/ui/button.h"
#include "game/ads/vorn_quorrel_ads.h"

namespace game {

void FacadeButton::bindToFacade(eng::Ref<eng::Button>& field, StoreHandler handler) {
    // Overwrites whatever the field held, with null if the object has no button. Without a facade
    // the field stays set but the click unbound.
    field = getComponent<eng::Button>();
    if (!field) {
        runtime().log().error(typeName() + " on " + object().name() + ": the object has no button to bind");
        return;
    }
    if (Vorn_QuorrelAds* ads = requiredFacade()) field->onClick.bind(ads, handler);
}

}  // namespace game

void RateUS::remapReferences(eng::ReferenceRemap& remap) { remap(RateUSButton); }

void RateUS::start() { bindToFacade(RateUSButton, &Vorn_QuorrelAds::RateUs); }

void MoreGames::remapReferences(eng::ReferenceRemap& remap) { remap(MoreAppsButton); }

void MoreGames::start() { bindToFacade(MoreAppsButton, &Vorn_QuorrelAds::MoreApps); }
