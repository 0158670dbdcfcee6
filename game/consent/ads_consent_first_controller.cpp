#include "game/consent/ads_consent_first_controller.h"

#include <optional>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "game/ads/vorn_quorrel_ads.h"
#include "game/app_settings/maker_folder.h"
#include "game/consent/panel_image_load.h"

namespace {

constexpr const char* kConsentKey = "ConsentAd";
constexpr float kSplashSeconds = 6;
constexpr int kSplashBannerPlacement = 0;
constexpr int kMainMenuBuildIndex = 1;

void setShown(const eng::Ref<eng::Object>& panel, bool shown) {
    if (panel) panel->setActive(shown);
}

}  // namespace

void AdsConsentFirstController::start() {
    if (storedConsent() == 0) {
        UserSplashScreen();
        Consent1Load();
        Consent2Load();
        return;
    }
    setShown(consentad_untickpanel, false);
    UserSplashScreen();
    startRoutine(WaitForMainMenu());
}

void AdsConsentFirstController::UserSplashScreen() { imagePath2 = loadInto(game::MakerFolder::kSplash, UserSplash); }

void AdsConsentFirstController::Consent1Load() {
    setShown(UserSplash, false);
    imagePath1 = loadInto(game::MakerFolder::kUntickedPage, consentad_untickpanel, true);
}

void AdsConsentFirstController::Consent2Load() {
    imagePath2 = loadInto(game::MakerFolder::kTickedPage, consenttad_tickpanel);
}

std::string AdsConsentFirstController::loadInto(const char* fileName, eng::Ref<eng::Object> panel,
                                                bool showWhileNoConsent) {
    const std::optional<std::string> path = game::MakerFolder(runtime()).imagePath(fileName);
    if (!path) return {};
    game::PanelImageLoaded loaded;
    if (showWhileNoConsent) {
        // The user may have accepted elsewhere while the picture was on its way.
        loaded = [this, panel](const auto&) {
            if (storedConsent() == 0) setShown(panel, true);
        };
    }
    startRoutine(game::loadPanelImage(runtime(), *path, std::move(panel), std::move(loaded)));
    return *path;
}

void AdsConsentFirstController::On_tickbutton() {
    setShown(consenttad_tickpanel, true);
    setShown(consentad_untickpanel, false);
}

void AdsConsentFirstController::On_Untickbutton() {
    setShown(consenttad_tickpanel, false);
    setShown(consentad_untickpanel, true);
}

void AdsConsentFirstController::On_consentokbutton() {
    setShown(UserSplash, true);
    setShown(consentad_untickpanel, false);
    setShown(consenttad_tickpanel, false);
    storeConsent(1);
    startRoutine(WaitForMainMenu());
}

void AdsConsentFirstController::On_withdraw() { storeConsent(0); }

void AdsConsentFirstController::On_consentokMainbutton() { storeConsent(1); }

eng::Routine AdsConsentFirstController::WaitForMainMenu() {
    setShown(UserSplash, true);
    setShown(consentad_untickpanel, false);
    setShown(consenttad_tickpanel, false);
    if (Vorn_QuorrelAds* ads = Vorn_QuorrelAds::Instance(scene())) {
        ads->ShowSmartBanner(kSplashBannerPlacement);
    } else {
        runtime().log().error("The first scene has no ad facade (Vorn_QuorrelAds): the splash shows no banner");
    }
    co_await eng::seconds(kSplashSeconds);
    runtime().scenes().loadScene(kMainMenuBuildIndex);
}

int AdsConsentFirstController::storedConsent() const { return runtime().device().prefs().getInt(kConsentKey, 0); }

void AdsConsentFirstController::storeConsent(int value) { runtime().device().prefs().setInt(kConsentKey, value); }

void AdsConsentFirstController::remapReferences(eng::ReferenceRemap& remap) {
    remap(consentad_untickpanel);
    remap(consenttad_tickpanel);
    remap(UserSplash);
}
