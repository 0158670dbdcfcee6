/*
 * Creates two root objects for promotions, each with one component; the Marvanklocal object is
 * made before the LoadAdIcon one.
 */
#include "game/scenes/promo_client.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/ads/load_ad_icon.h"
#include "game/ads/marvanklocal.h"

namespace game {

void addPromoClient(eng::Scene& scene) {
    scene.createObject("Marvanklocal")->addComponent<QuorelAdSdk::Marvanklocal>();
    scene.createObject("LoadAdIcon")->addComponent<LoadAdIcon>();
}

}  // namespace game
