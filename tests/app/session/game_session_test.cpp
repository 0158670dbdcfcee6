#include "app/session/game_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/static_state.h"
#include "engine/device/log.h"
#include "engine/device/prefs.h"
#include "game/analytics/custom_analytics.h"
#include "game/app_settings/a_game_utils.h"
#include "platform/ads_mediation/ads_mediation.h"
#include "platform/analytics_service/analytics_service.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace app {
namespace {

// The game's runtime as `vorn17` makes it, in a fresh data folder, on the packaged folder as it ships.
class GameSessionTest : public ::testing::Test {
protected:
    void TearDown() override { eng::resetStatics(); }

    std::unique_ptr<eng::Runtime> start(const std::string& settings = {},
                                        std::vector<std::pair<std::string, std::string>> prefs = {}) {
        CommandLine line = test::quietHeadlessLine(dir / "data");
        line.prefs = std::move(prefs);
        if (!settings.empty()) {
            test::writeFile(dir / "chosen.ini", settings);
            line.device.configFile = dir / "chosen.ini";
        }
        return makeGameRuntime(line);
    }

    test::TempDir dir;
};

TEST_F(GameSessionTest, TheSettingsFilesPackageNameIsThePlatformsAndReachesTheStoreLinksAndTheGame) {
    const auto runtime = start("[app]\nproduct_name = Test Game\npackage_name = org.vorn17.test\n");
    EXPECT_EQ(runtime->device().app().identifier(), "org.vorn17.test");
    EXPECT_EQ(runtime->services().get<plat::AdsMediation>().rateUsLink(), "market://details?id=org.vorn17.test");
    EXPECT_EQ(AGameUtils::PACKAGE_NAME, "org.vorn17.test");
    EXPECT_EQ(AGameUtils::PRODUCT_NAME, "Test Game");
}

TEST_F(GameSessionTest, PrefsOfTheCommandLineAreStoredBeforeTheFirstSceneWholeNumbersAsIntegers) {
    const auto runtime = start({}, {{"ConsentAd", "1"}, {"Tank1", "-3"}, {"GameId", "vorn17/"}, {"Odd", "12x"}});
    const eng::Prefs& prefs = runtime->device().prefs();
    EXPECT_EQ(prefs.getInt("ConsentAd"), 1);
    EXPECT_EQ(prefs.getInt("Tank1"), -3);
    EXPECT_EQ(prefs.getString("GameId"), "vorn17/");
    EXPECT_EQ(prefs.getString("Odd"), "12x");
    EXPECT_EQ(prefs.getInt("Odd", 7), 7) << "text is not read back as a number";
}

TEST_F(GameSessionTest, EveryKeyOfTheShippedSettingsFileHasItsOwner) {
    const auto runtime = start();
    EXPECT_FALSE(runtime->device().settings().source.empty());
    for (const eng::LogLine& line : runtime->log().setUpLines())
        EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
}

TEST_F(GameSessionTest, TheGamesAnalyticsReachTheRunsServiceAndLog) {
    const auto runtime = start();
    eng::LogCapture captured(runtime->log());
    CustomAnalytics::logLevelStarted("GP_Success", "2");
    EXPECT_EQ(runtime->services().get<plat::AnalyticsService>().events(),
              std::vector<std::string>{"level_started_GP_Success_2"});
    EXPECT_TRUE(captured.contains("Analytics: level_startedGP_Success_2"));
}

}  // namespace
}  // namespace app
