#pragma once

#include <string>

#include "engine/device/secret.h"
#include "engine/device/settings_file.h"

namespace game {

/// The game's own keys of the settings file vorn17.ini; the device reads the rest in the same pass
/// (hand `reader()` to `eng::DeviceOptions::settingsReaders`):
///
///     [app]        product_name, package_name
///     [feedback]   email                 (the feedback mail's recipient)
///     [cipher]     pass_phrase           (16 letters and digits; never logged)
///     [promo]      account_url, global_url   (stand in for the local ID document's addresses)
struct GameSettings {
    std::string productName;
    std::string packageName;
    std::string feedbackEmail;
    eng::Secret cipherPassPhrase;
    std::string promoAccountUrl;
    std::string promoGlobalUrl;

    /// Reads these keys into this object while it lives.
    eng::settings_file::Reader reader();
};

}  // namespace game
