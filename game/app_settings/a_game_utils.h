#pragma once

#include <string>
#include <string_view>

#include "engine/device/secret.h"

namespace eng {
class Device;
}
namespace game {
struct GameSettings;
}

/// The game's app-level settings and the three actions that leave the game: the store page of this app,
/// the store's list of the publisher's other apps and the feedback mail. Screens bind the actions to
/// buttons; everything here is static because the game reaches it from any scene.
///
/// The settings are filled when the app hands the class its device and the game's settings with `use`,
/// once per run, before the first scene loads. Until then (and after `eng::resetStatics()`) the actions
/// refuse with a log line.
class AGameUtils {
public:
    /// The product's display name, from the settings file ([app] product_name).
    static std::string PRODUCT_NAME;
    /// The app's package identifier as the platform reports it; empty when it reports none.
    static std::string PACKAGE_NAME;
    static std::string EMAIL_VERSION;
    /// The pass phrase of the maker's string cipher ([cipher] pass_phrase). Kept as a `Secret` so it
    /// cannot reach a log line by accident: decipher with `Cipher_Passwords.reveal()`.
    static eng::Secret Cipher_Passwords;
    /// The feedback mail's recipient ([feedback] email).
    static std::string EMAIL_ID;
    /// The publisher's developer name; empty until the promotion client parses the SDK documents.
    static std::string MORE_APPS_DN;

    /// Called by the app once per run with its device and the game's keys of its settings file, before
    /// any scene: fills the settings (and `game::PromoAddresses`) from those and the platform and keeps
    /// the device for the actions.
    /// The device must outlive the run; `eng::resetStatics()` forgets it.
    static void use(eng::Device& device, const game::GameSettings& settings);
    /// True between `use` and the next reset.
    static bool inUse();

    /// Rate-us button: opens this app's page in the store.
    static void rateUsLink();
    /// More-apps button: opens the store's search for the publisher's apps ("pub:" alone while the
    /// developer name is unknown).
    static void moreAppsLink();
    /// Feedback button: hands product, package, mail version and recipient, in this order, to the
    /// plug-in's mail activity.
    static void SendFeedbackMail();

    // The game's analytics go through its own facade; these two stay as the screens call them.
    static void initAnalytics() {}
    static void LogAnalyticEvent(const std::string& /*eventMessage*/) {}

    /// The store page of a package: market://details?id= and the package name. Package names are
    /// plain letters, digits, "." and "_", which pass unchanged; anything else is percent-encoded so a
    /// bad name from outside cannot add query keys to the link.
    static std::string storePageLink(std::string_view packageName);
    /// The store's search for a publisher: market://search?q=pub: and the developer name, percent-encoded
    /// because the maker's documents may give a name with spaces or "&".
    static std::string publisherSearchLink(std::string_view developerName);
};
