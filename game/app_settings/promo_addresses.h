#pragma once

#include <string>

namespace game {

/// The promo server's addresses from the settings file ([promo] account_url, global_url), filled by
/// `AGameUtils::use`. When set, they stand in for the addresses of the packaged local ID document, so a
/// maker or a test points the game at another server without enciphering a new document; the global
/// document can still replace them as usual.
struct PromoAddresses {
    static std::string account;
    static std::string global;
};

}  // namespace game
