/*
 * Exercises a component that keeps coin, diamond and gem totals in the preference store and
 * registers itself in the static `_instance`. Its setters add to the stored total and its getters
 * read it back. Instance() returns the registered component, or else searches the given scene and
 * keeps what it finds. Because the registration is static, each test ends by resetting it.
 */
#include "game/menus/pref_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "support/device_runtime.h"
#include "support/live_scene.h"
#include "support/temp_dir.h"

namespace {

// A running empty scene on a runtime with a fresh store.
class PrefManagerTest : public ::testing::Test {
protected:
    void TearDown() override { eng::resetStatics(); }

    PrefManager* addManager(const std::string& objectName) {
        return scene.createObject(objectName)->addComponent<PrefManager>();
    }
    eng::Prefs& prefs() { return runtime.device().prefs(); }

    test::TempDir dir;
    // Declaration order matters here: the runtime uses paths inside `dir`, while the log capture
    // and the scene need the runtime. Destruction runs in reverse, so the directory goes last.
    eng::Runtime runtime{test::withDevice(dir / "data", dir / "assets")};
    eng::LogCapture captured{runtime.log()};
    eng::Scene& scene = test::liveEmptyScene(runtime);
};

TEST_F(PrefManagerTest, AddsToTheStoredCoinsInsteadOfReplacingThem) {
    PrefManager* manager = addManager("PrefManager");
    EXPECT_EQ(manager->GetGameCoins(), 0) << "a fresh install";
    manager->SetGameCoins(10);
    manager->SetGameCoins(10);
    EXPECT_EQ(prefs().getInt("Coins"), 20);
    EXPECT_EQ(manager->GetGameCoins(), 20);
}

TEST_F(PrefManagerTest, RewardAddsCoinsDiamondsAndGemsInThatOrder) {
    prefs().setInt("Coins", 100);
    prefs().setInt("Gems", -4);
    std::vector<std::pair<std::string, int>> writes;
    // Connected after the two seed writes, so `writes` holds only what follows: 100 + 5 coins, 0 +
    // 2 diamonds and -4 + 7 gems. It also covers adding the manager, which must therefore write
    // nothing itself.
    const eng::Connection observer = prefs().writes().connect(
        [&](const std::string& key, const eng::PrefValue& value) { writes.emplace_back(key, std::get<int>(value)); });
    PrefManager* manager = addManager("PrefManager");

    manager->SetGameReward(5, 2, 7);

    EXPECT_EQ(writes, (std::vector<std::pair<std::string, int>>{{"Coins", 105}, {"Diamonds", 2}, {"Gems", 3}}));
    EXPECT_EQ(manager->GetGameCoins(), 105);
    EXPECT_EQ(manager->GetGameDiamonds(), 2);
    EXPECT_EQ(manager->GetGameGems(), 3);
}

// A negative amount subtracts, so 8 and then -2 leave 6 gems. The final check also shows that
// reading the coins does not create their key.
TEST_F(PrefManagerTest, TheDiamondAndGemAddersTouchOnlyTheirOwnKey) {
    PrefManager* manager = addManager("PrefManager");
    manager->SetGameDiamonds(3);
    manager->SetGameGems(8);
    manager->SetGameGems(-2);
    EXPECT_EQ(manager->GetGameCoins(), 0);
    EXPECT_EQ(manager->GetGameDiamonds(), 3);
    EXPECT_EQ(manager->GetGameGems(), 6);
    EXPECT_FALSE(prefs().hasKey("Coins"));
}

TEST_F(PrefManagerTest, TheFirstRegistersAndSaysSoOnceASecondRemovesItsOwnObject) {
    PrefManager* first = addManager("First");
    addManager("Second");
    EXPECT_EQ(PrefManager::_instance.get(), first);
    // The second manager's object is gone only after a frame, whereas the registration is checked
    // before it: the newcomer must not take it over even briefly.
    runtime.step();

    EXPECT_NE(scene.find("First"), nullptr);
    EXPECT_EQ(scene.find("Second"), nullptr) << "the newcomer destroyed its own object";
    EXPECT_EQ(PrefManager::Instance(scene), first);
    int initialised = 0;
    for (const std::string& line : captured.texts()) initialised += line == "PrefManager: initialised";
    EXPECT_EQ(initialised, 1);
}

TEST_F(PrefManagerTest, InstanceFindsTheOneInTheSceneWhenNoneIsRegistered) {
    PrefManager* manager = addManager("Shop");
    // Clears the registration while the manager stays in the scene, which forces Instance() to
    // search.
    eng::resetStatics();
    ASSERT_FALSE(PrefManager::_instance);

    EXPECT_EQ(PrefManager::Instance(scene), manager);
    EXPECT_EQ(PrefManager::_instance.get(), manager) << "the search's result is kept";
}

TEST_F(PrefManagerTest, InstanceIsNullInASceneWithoutOne) {
    scene.createObject("Elsewhere");
    EXPECT_EQ(PrefManager::Instance(scene), nullptr);
    EXPECT_EQ(scene.find("PrefManager"), nullptr) << "nothing is made when the search simply finds none";
}

TEST_F(PrefManagerTest, ADestroyedInstanceReadsAbsent) {
    PrefManager* manager = addManager("PrefManager");
    ASSERT_EQ(PrefManager::Instance(scene), manager);
    // Once the frame has removed the object, `_instance` must read as empty instead of pointing at
    // it, which leaves the place free for the next manager.
    scene.destroy(&manager->object());
    runtime.step();

    EXPECT_FALSE(PrefManager::_instance);
    EXPECT_EQ(PrefManager::Instance(scene), nullptr);

    PrefManager* next = addManager("PrefManager");
    EXPECT_EQ(PrefManager::_instance.get(), next) << "the next one registers in its place";
}

}  // namespace
