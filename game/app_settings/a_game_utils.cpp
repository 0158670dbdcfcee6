#include "game/app_settings/a_game_utils.h"

#include <cstdio>

#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/device/url.h"
#include "game/app_settings/game_settings.h"
#include "game/app_settings/promo_addresses.h"

std::string AGameUtils::PRODUCT_NAME;
std::string AGameUtils::PACKAGE_NAME;
std::string AGameUtils::EMAIL_VERSION = "1.0";
eng::Secret AGameUtils::Cipher_Passwords;
std::string AGameUtils::EMAIL_ID;
std::string AGameUtils::MORE_APPS_DN;

namespace {

// The device of this run, handed over by `use`; it reads as absent once that run is over.
eng::Ref<eng::Device> device;

const eng::StaticReset reset([] {
    AGameUtils::PRODUCT_NAME.clear();
    AGameUtils::PACKAGE_NAME.clear();
    AGameUtils::EMAIL_VERSION = "1.0";
    AGameUtils::Cipher_Passwords = eng::Secret();
    AGameUtils::EMAIL_ID.clear();
    AGameUtils::MORE_APPS_DN.clear();
    device = nullptr;
});

// The device for an action, or null with a line saying what to fix. Without a device there is no game
// log to write to, so the line goes to stderr, where a developer running the game sees it.
eng::Device* deviceFor(const char* action) {
    if (!device)
        std::fprintf(stderr, "AGameUtils::%s called with no device in use (AGameUtils::use hands one over); ignored\n",
                     action);
    return device;
}

}  // namespace

void AGameUtils::use(eng::Device& runDevice, const game::GameSettings& settings) {
    device = &runDevice;
    PRODUCT_NAME = settings.productName;
    PACKAGE_NAME = runDevice.app().identifier();
    EMAIL_ID = settings.feedbackEmail;
    Cipher_Passwords = settings.cipherPassPhrase;
    game::PromoAddresses::account = settings.promoAccountUrl;
    game::PromoAddresses::global = settings.promoGlobalUrl;
    // Every packaged SDK document and promo answer is enciphered: without the phrase none of them reads.
    if (Cipher_Passwords.empty()) {
        runDevice.log().warning(
            "No cipher pass phrase in the settings file ([cipher] pass_phrase): the "
            "packaged SDK documents and the promo server's answers cannot be read");
    }
}

bool AGameUtils::inUse() { return device; }

void AGameUtils::rateUsLink() {
    if (eng::Device* d = deviceFor("rateUsLink")) d->links().openURL(storePageLink(PACKAGE_NAME));
}

void AGameUtils::moreAppsLink() {
    if (eng::Device* d = deviceFor("moreAppsLink")) d->links().openURL(publisherSearchLink(MORE_APPS_DN));
}

void AGameUtils::SendFeedbackMail() {
    if (eng::Device* d = deviceFor("SendFeedbackMail")) {
        d->feedbackMailPlugin().instance().sendEmail(PRODUCT_NAME, PACKAGE_NAME, EMAIL_VERSION, EMAIL_ID);
    }
}

std::string AGameUtils::storePageLink(std::string_view packageName) {
    return "market://details?id=" + eng::percentEncode(packageName);
}

std::string AGameUtils::publisherSearchLink(std::string_view developerName) {
    return "market://search?q=pub:" + eng::percentEncode(developerName);
}
