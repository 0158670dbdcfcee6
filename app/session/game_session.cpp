#include "app/session/game_session.h"

#include "app/session/platform_services.h"
#include "engine/core/runtime.h"
#include "game/analytics/custom_analytics.h"
#include "game/consent/a_game_utils.h"
#include "game/consent/game_settings.h"
#include "game/scenes/build_list.h"
#include "platform/analytics_service/analytics_service.h"

namespace app {

std::unique_ptr<eng::Runtime> makeGameRuntime(CommandLine& line) {
    game::GameSettings settings;
    eng::RuntimeOptions options;
    options.fixedFrameStep = 1.0 / line.fps;
    options.seed = line.seed;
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
    return runtime;
}

}  // namespace app
