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
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app_settings/a_game_utils.h"
#include "game/scenes/build_list.h"
#include "platform/ads_mediation/ads_mediation.h"
#include "platform/messaging/messaging_service.h"
#include "support/ad_and_request_counts.h"
#include "support/log_complaints.h"
#include "support/temp_dir.h"

namespace test {

/// The plain privacy notice the shipped privacy file is made from.
inline std::string shippedPrivacyNotice() {
    return readFile(std::filesystem::path(__FILE__).parent_path() /
                    "../../../scripts/consent_files/privacy_notice.txt");
}

/// The game's build list on a runtime with device services, the ad and messaging services, on the shipped packaged
/// folder and a data folder of its own, under the sample pass phrase, stepped by hand.
class ConsentScenes : public ::testing::Test {
protected:
    void SetUp() override { eng::resetStatics(); }
    void TearDown() override {
        requested = {};
        log.reset();
        runtime.reset();
        eng::resetStatics();
    }

    void makeRuntime() {
        eng::RuntimeOptions options;
        eng::DeviceOptions device;
        device.dataDir = data.path();
        device.assetsDir = std::filesystem::path(__FILE__).parent_path() / "../../../assets";
        device.headless = true;
        device.logToFile = false;
        options.device = std::move(device);
        runtime = std::make_unique<eng::Runtime>(std::move(options));
        log = std::make_unique<eng::LogCapture>(runtime->log());
        ads = &plat::AdsMediation::install(*runtime);
        runtime->services().emplace<plat::MessagingService>(*runtime);
        game::registerGameScenes(runtime->scenes());
        AGameUtils::Cipher_Passwords = eng::Secret("Vorn17SamplePass");
        requested = runtime->device().requests().completed().connect(
            [this](const eng::RequestResult& r) { requests.push_back(r.url); });
    }

    void load(const std::string& scene) {
        runtime->scenes().loadScene(scene);
        runtime->step();
    }

    eng::Object* find(const std::string& name) const { return runtime->activeScene()->find(name); }

    /// Clicks the first shown button named `name`, as the headless driver's tap does.
    void tap(const std::string& name) {
        eng::Object* object = find(name);
        ASSERT_NE(object, nullptr) << "no shown button " << name;
        ASSERT_TRUE(object->getComponent<eng::Button>()->click()) << name;
    }

    int storedConsent() const { return runtime->device().prefs().getInt("ConsentAd", -1); }

    int bannerRequests(int index) const { return test::bannerRequests(*ads, index); }

    /// Requests completed for a file whose URL or path ends in `ending`.
    int requestsEndingIn(const std::string& ending) const { return test::requestsEndingIn(requests, ending); }

    std::vector<std::string> complaints() const { return test::complaints(*log); }

    test::TempDir data;
    std::unique_ptr<eng::Runtime> runtime;
    std::unique_ptr<eng::LogCapture> log;
    plat::AdsMediation* ads = nullptr;
    std::vector<std::string> requests;
    eng::Connection requested;
};

}  // namespace test
