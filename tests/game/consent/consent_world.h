#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/device/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/vorn_quorrel_ads.h"
#include "game/app_settings/a_game_utils.h"
#include "game/consent/ads_consent_first_controller.h"
#include "game/consent/game_id.h"
#include "game/consent/privacy_policy_ui_text.h"
#include "platform/ads_mediation/ads_mediation.h"
#include "support/ad_and_request_counts.h"
#include "support/temp_dir.h"

namespace test {

/// The source tree's packaged folder, and the plain text its privacy file is made from.
inline std::filesystem::path shippedAssets() {
    return std::filesystem::path(__FILE__).parent_path() / "../../../assets";
}
inline std::filesystem::path privacyNoticeSource() {
    return std::filesystem::path(__FILE__).parent_path() / "../../../scripts/consent_files/privacy_notice.txt";
}
/// The sample pass phrase of assets/vorn17.ini, which the shipped privacy file is enciphered under.
inline constexpr const char* kSamplePassPhrase = "Vorn17SamplePass";
/// What a privacy label shows until the text arrives.
inline constexpr const char* kAuthoredLabel = "(privacy text)";

/// Runs of the game on one data folder and a packaged folder of its own holding a copy of the shipped
/// consent files under "vorn17/" (and the ad placements), so a case can take one away or spoil it. The build list holds
/// a first scene made as the game's is (build index 0: the ad facade, `GameId`, the consent controller over the splash
/// and the two pages, a privacy label) and a "Menu" (build index 1) with a privacy label.
class ConsentWorld : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(shippedAssets() / "vorn17", assets.path() / "vorn17");
        std::filesystem::copy(shippedAssets() / "ads", assets.path() / "ads");
        eng::resetStatics();
        AGameUtils::Cipher_Passwords = eng::Secret(kSamplePassPhrase);
    }
    void TearDown() override {
        end();
        eng::resetStatics();
    }

    /// Starts a run (the first frame loads the first scene). `consent` is stored beforehand when given.
    void start(std::optional<int> consent = std::nullopt, eng::Platform platform = eng::Platform::Android) {
        begin(platform);
        if (consent) runtime->device().prefs().setInt("ConsentAd", *consent);
        runtime->scenes().loadScene(0);
        runtime->step();
        findParts();
    }

    /// Makes a run's runtime without loading a scene.
    void begin(eng::Platform platform = eng::Platform::Android) {
        end();
        eng::RuntimeOptions options;
        eng::DeviceOptions device;
        device.dataDir = data.path();
        device.assetsDir = assets.path();
        device.platform = platform;
        device.headless = true;
        device.logToFile = false;
        options.device = std::move(device);
        runtime = std::make_unique<eng::Runtime>(std::move(options));
        log = std::make_unique<eng::LogCapture>(runtime->log());
        ads = &plat::AdsMediation::install(*runtime);
        requested = runtime->device().requests().completed().connect(
            [this](const eng::RequestResult& r) { requests.push_back(r.url); });
        runtime->scenes().addScene("First", [this](eng::Scene& s) { buildFirstScene(s); });
        runtime->scenes().addScene("Menu", [](eng::Scene& s) { privacyLabel(s); });
    }

    /// The program ends: what is stored stays, the statics start afresh for the next run.
    void end() {
        requested = {};
        log.reset();
        runtime.reset();
        eng::resetStatics();
        AGameUtils::Cipher_Passwords = eng::Secret(kSamplePassPhrase);
    }

    void buildFirstScene(eng::Scene& scene) {
        if (withAdFacade) scene.createObject("Vorn_QuorrelAds")->addComponent<Vorn_QuorrelAds>();
        scene.createObject("GameId")->addComponent<GameId>()->gameid = gameid;
        eng::Object* canvas = scene.createObject("canvas");
        auto* c = canvas->addComponent<AdsConsentFirstController>();
        c->UserSplash = picturePanel(scene, canvas, "UserSplash", true);
        c->consentad_untickpanel = picturePanel(scene, canvas, "consentad_untickpanel", false);
        c->consenttad_tickpanel = picturePanel(scene, canvas, "consenttad_tickpanel", false);
        privacyLabel(scene);
    }

    static eng::Object* picturePanel(eng::Scene& scene, eng::Object* canvas, const std::string& name, bool shown) {
        eng::Object* panel = scene.createObject(name, canvas);
        panel->addComponent<eng::RectTransform>();
        panel->addComponent<eng::Image>()->setEnabled(false);
        panel->setActive(shown);
        return panel;
    }

    static void privacyLabel(eng::Scene& scene) {
        eng::Object* o = scene.createObject("privacy");
        auto* label = o->addComponent<eng::Text>();
        label->setText(kAuthoredLabel);
        o->addComponent<Privacy_PolicyUIText>()->privacyUI.push_back(label);
    }

    void findParts() {
        eng::Scene* scene = runtime->activeScene();
        controller = nullptr;
        if (eng::Object* canvas = scene->find("canvas")) controller = canvas->getComponent<AdsConsentFirstController>();
    }

    eng::Object* splash() const { return controller->UserSplash; }
    eng::Object* untickedPage() const { return controller->consentad_untickpanel; }
    eng::Object* tickedPage() const { return controller->consenttad_tickpanel; }
    static const eng::Image& imageOf(eng::Object* panel) { return *panel->getComponent<eng::Image>(); }
    std::string privacyLabelText() const {
        return runtime->activeScene()->find("privacy")->getComponent<eng::Text>()->text();
    }

    int storedConsent() const { return runtime->device().prefs().getInt("ConsentAd", -1); }
    int sceneIndex() const { return runtime->scenes().activeSceneIndex(); }

    int bannerRequests(int index) const { return test::bannerRequests(*ads, index); }

    /// Requests completed for a file whose URL or path ends in `name`.
    int requestsFor(const std::string& name) const { return test::requestsEndingIn(requests, name); }

    /// The log lines that hold `text`.
    std::vector<std::string> linesWith(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& line : log->texts())
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }

    std::filesystem::path gameFile(const std::string& name) const { return assets.path() / "vorn17" / name; }

    test::TempDir data;
    test::TempDir assets;
    std::string gameid = "vorn17/";
    bool withAdFacade = true;
    std::unique_ptr<eng::Runtime> runtime;
    std::unique_ptr<eng::LogCapture> log;
    plat::AdsMediation* ads = nullptr;
    std::vector<std::string> requests;
    eng::Connection requested;
    AdsConsentFirstController* controller = nullptr;
};

}  // namespace test
