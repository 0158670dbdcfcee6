/*
 * Keeps three currency totals in the device's stored settings. Each Set call reads the stored
 * number, adds its argument and writes the sum back, and each Get reads it afresh, so the
 * component holds no copy that could go stale. The static reference is filled on awake or by a
 * lookup through Instance.
 */
#include "game/menus/pref_manager.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/device/log.h"

eng::Ref<PrefManager> PrefManager::_instance;

namespace {

// Being static, the reference outlives any one object, so its reset to null is registered here.
const eng::StaticReset reset([] { PrefManager::_instance = nullptr; });

}  // namespace

PrefManager* PrefManager::Instance(eng::Scene& scene) {
    return eng::singletonInstance(_instance, scene, "PrefManager");
}

void PrefManager::awake() { eng::registerSingleton(_instance, *this); }

void PrefManager::start() { runtime().log().info("PrefManager: initialised"); }

void PrefManager::SetGameCoins(int coins) { add("Coins", coins); }
void PrefManager::SetGameDiamonds(int diamond) { add("Diamonds", diamond); }
void PrefManager::SetGameGems(int Gems) { add("Gems", Gems); }

void PrefManager::SetGameReward(int coins, int diamond, int Gems) {
    SetGameCoins(coins);
    SetGameDiamonds(diamond);
    SetGameGems(Gems);
}

int PrefManager::GetGameCoins() const { return total("Coins"); }
int PrefManager::GetGameDiamonds() const { return total("Diamonds"); }
int PrefManager::GetGameGems() const { return total("Gems"); }

// A negative amount lowers the total: with 50 stored, adding -20 stores 30.
void PrefManager::add(const char* key, int amount) {
    eng::Prefs& prefs = runtime().device().prefs();
    // A total pushed past the 32-bit range wraps round instead of being undefined.
    prefs.setInt(key, static_cast<int>(static_cast<unsigned>(prefs.getInt(key, 0)) + static_cast<unsigned>(amount)));
}

int PrefManager::total(const char* key) const { return runtime().device().prefs().getInt(key, 0); }
