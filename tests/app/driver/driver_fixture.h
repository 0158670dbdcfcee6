#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/headless_driver.h"
#include "app/driver/script.h"
#include "app/driver/trace.h"
#include "app/session/platform_services.h"
#include "engine/core/runtime.h"
#include "game/app_settings/game_settings.h"
#include "support/temp_dir.h"

namespace test {

/// A fresh runtime with device services in a temporary data folder, the scenes a test registers, and
/// a script run through the driver into an in-memory trace.
class DriverTest : public ::testing::Test {
protected:
    using Records = std::vector<nlohmann::json>;

    std::unique_ptr<eng::Runtime> makeRuntime(std::uint32_t seed = 0) {
        eng::RuntimeOptions options;
        options.seed = seed;
        eng::DeviceOptions device;
        device.dataDir = data.path();
        device.headless = true;
        device.logToFile = false;
        device.settingsReaders.push_back(gameSettings.reader());
        options.device = std::move(device);
        auto runtime = std::make_unique<eng::Runtime>(std::move(options));
        app::addPlatformServices(*runtime, seed);
        for (auto& [name, builder] : scenes) runtime->scenes().addScene(name, builder);
        return runtime;
    }

    /// Runs `text` as a script on a new runtime; returns the exit code and keeps the trace.
    int run(const std::string& text, app::DriverOptions options = {}, app::GameHooks hooks = {},
            std::uint32_t seed = 0) {
        runtime = makeRuntime(seed);
        std::istringstream in(text);
        out.str("");
        app::Trace trace(out, runtime->clock());
        const app::Script script = app::parseScript(in);
        app::HeadlessDriver driver(*runtime, trace, std::move(options), std::move(hooks));
        return driver.run(script);
    }

    Records records() const {
        Records all;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) all.push_back(nlohmann::json::parse(line));
        return all;
    }

    Records ofKind(const std::string& kind) const {
        Records some;
        for (auto& r : records())
            if (r["kind"] == kind) some.push_back(r);
        return some;
    }

    test::TempDir data;
    game::GameSettings gameSettings;  // the settings file holds the game's keys too
    std::vector<std::pair<std::string, eng::SceneBuilder>> scenes;
    std::unique_ptr<eng::Runtime> runtime;
    std::ostringstream out;
};

}  // namespace test
