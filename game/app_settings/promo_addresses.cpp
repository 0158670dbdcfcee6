#include "game/app_settings/promo_addresses.h"

#include "engine/core/static_state.h"

namespace game {

std::string PromoAddresses::account;
std::string PromoAddresses::global;

namespace {

const eng::StaticReset reset([] {
    PromoAddresses::account.clear();
    PromoAddresses::global.clear();
});

}  // namespace

}  // namespace game
