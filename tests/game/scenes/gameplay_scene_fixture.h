#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/device/log.h"
#include "game/level/global_scripts.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "game/scenes/build_list.h"
#include "game/scenes/gameplay_scene.h"
#include "platform/ads_mediation/ads_mediation.h"
#include "platform/messaging/messaging_service.h"
#include "support/log_complaints.h"
#include "support/temp_dir.h"

namespace test {

/// The game's packaged folder in the source tree.
inline std::filesystem::path sourceAssets() {
    return std::filesystem::path(__FILE__).parent_path() / "../../../assets";
}

/// The game's build list on a runtime with device services, the ad and messaging services (packaged folder as given,
/// data in a temp folder), with "Vorn_GamePlay" loaded at a level index and stepped by hand.
class GamePlayScene : public ::testing::Test {
protected:
    void TearDown() override { eng::resetStatics(); }

    void load(int level = 2, std::uint32_t seed = 0, std::filesystem::path assets = sourceAssets()) {
        eng::resetStatics();
        GlobalScripts::CurrLevelIndex = level;
        log.reset();
        runtime = makeRuntime(seed, std::move(assets));
        log = std::make_unique<eng::LogCapture>(runtime->log());
        runtime->scenes().loadScene(game::kGamePlayScene);
        runtime->step();
        scene = runtime->activeScene();
        controller = scene->findWithTag("controls")->getComponent<RoboTransformControler_Vorn17>();
    }

    std::unique_ptr<eng::Runtime> makeRuntime(std::uint32_t seed, std::filesystem::path assets) {
        eng::RuntimeOptions options;
        options.seed = seed;
        eng::DeviceOptions device;
        device.dataDir = data.path();
        device.assetsDir = std::move(assets);
        device.headless = true;
        device.logToFile = false;
        options.device = std::move(device);
        auto made = std::make_unique<eng::Runtime>(std::move(options));
        plat::AdsMediation::install(*made);
        made->services().emplace<plat::MessagingService>(*made);
        game::registerGameScenes(made->scenes());
        return made;
    }

    /// Any scene of the game's build list, by name, on a fresh runtime, after its first frame.
    void open(const std::string& name) {
        runtime = makeRuntime(0, sourceAssets());
        log = std::make_unique<eng::LogCapture>(runtime->log());
        runtime->scenes().loadScene(name);
        runtime->step();
        scene = runtime->activeScene();
    }
    /// Frames of 1/60 s for `seconds`.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) runtime->step();
    }

    eng::Object* find(const std::string& name) const { return scene->find(name); }

    std::vector<std::string> complaints() const { return test::complaints(*log); }

    test::TempDir data;
    std::unique_ptr<eng::Runtime> runtime;
    // After the runtime, so it lets go of the runtime's log before the log goes.
    std::unique_ptr<eng::LogCapture> log;
    eng::Scene* scene = nullptr;
    RoboTransformControler_Vorn17* controller = nullptr;
};

}  // namespace test
