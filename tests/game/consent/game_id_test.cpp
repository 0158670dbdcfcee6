#include "game/consent/game_id.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "consent_world.h"

namespace {

// Reads the stored GameId when it starts, as the consent controller does when it builds its paths.
class GameIdReader : public eng::Component {
public:
    std::string seen;

protected:
    void start() override { seen = runtime().device().prefs().getString("GameId"); }
};

using GameIdOnCreation = test::ConsentWorld;

TEST_F(GameIdOnCreation, LogsAndStoresItsValueBeforeAnythingInTheSceneStarts) {
    begin();
    runtime->device().prefs().setString("GameId", "older/");
    GameIdReader* reader = nullptr;
    runtime->scenes().addScene("Reads", [&reader](eng::Scene& s) {
        // The reader comes first in the scene, so only creation before any start puts the key there in time.
        reader = s.createObject("reader")->addComponent<GameIdReader>();
        s.createObject("GameId")->addComponent<GameId>()->gameid = "vorn17/";
    });
    runtime->scenes().loadScene("Reads");
    runtime->step();

    EXPECT_EQ(reader->seen, "vorn17/");
    EXPECT_EQ(runtime->device().prefs().getString("GameId"), "vorn17/");
    const std::vector<std::string> lines = log->texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "vorn17/"), 1);
}

}  // namespace
