/*
 * Builds a runtime from the parsed command line and wires the game into it, leaving the loading of
 * the first scene to the caller. Device options and the settings reader go in before the runtime
 * is constructed; the package name, services, game-level settings, scenes and stored preferences
 * follow in that order.
 */
#include "app/session/game_session.h"

#include <charconv>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/session/platform_services.h"
#include "engine/core/runtime.h"
#include "engine/device/prefs.h"
#include "game/analytics/custom_analytics.h"
#include "game/app_settings/a_game_utils.h"
#include "game/app_settings/game_settings.h"
#include "game/scenes/build_list.h"
#include "platform/analytics_service/analytics_service.h"

namespace app {

namespace {

void storePrefs(eng::Prefs& prefs, const std::vector<std::pair<std::string, std::string>>& assignments) {
    for (const auto& [key, value] : assignments) {
        int number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole text must parse and fit an int: "12" is stored as the number 12, while "12x",
        // "+5", "99999999999" and an empty value stay text.
        if (!value.empty() && error == std::errc() && end == value.data() + value.size())
            prefs.setInt(key, number);
        else
            prefs.setString(key, value);
    }
}

}  // namespace

std::unique_ptr<eng::Runtime> makeGameRuntime(CommandLine& line) {
    game::GameSettings settings;
    eng::RuntimeOptions options;
    options.fixedFrameStep = 1.0 / line.fps;
    options.seed = line.seed;
    // Moved out of the caller's `line`, whose `device` should not be relied on after this call.
    options.device = std::move(line.device);
    options.device->settingsReaders.push_back(settings.reader());
    auto runtime = std::make_unique<eng::Runtime>(std::move(options));
    // The settings file names the package as a phone's build would; before the platform services,
    // whose store links carry it.
    runtime->device().app().setIdentifier(settings.packageName);
    addPlatformServices(*runtime, line.seed);
    AGameUtils::use(runtime->device(), settings);
    CustomAnalytics::use(runtime->services().get<plat::AnalyticsService>(), runtime->device());
    game::registerGameScenes(runtime->scenes());
    storePrefs(runtime->device().prefs(), line.prefs);
    return runtime;
}

}  // namespace app
