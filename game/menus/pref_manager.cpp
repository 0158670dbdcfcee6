#include "game/menus/pref_manager.h"

#include <exception>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/device/log.h"

eng::Ref<PrefManager> PrefManager::_instance;

namespace {

const eng::StaticReset reset([] { PrefManager::_instance = nullptr; });

PrefManager* firstInScene(eng::Scene& scene) {
    PrefManager* found = nullptr;
    scene.forEachObject([&](eng::Object& object) {
        if (!found && object.activeInHierarchy()) found = object.getComponent<PrefManager>();
    });
    return found;
}

}  // namespace

PrefManager* PrefManager::Instance(eng::Scene& scene) {
    if (_instance) return _instance;
    try {
        _instance = firstInScene(scene);
    } catch (const std::exception& e) {
        scene.runtime().log().info(e.what());
        _instance = scene.createObject("PrefManager")->addComponent<PrefManager>();
    }
    return _instance;
}

void PrefManager::awake() {
    if (_instance && _instance != this) {
        // Quiet until its object goes at the end of the frame: only the registered one says it is up.
        setEnabled(false);
        scene().destroy(&object());
        return;
    }
    _instance = this;
}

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

void PrefManager::add(const char* key, int amount) {
    eng::Prefs& prefs = runtime().device().prefs();
    // A total pushed past the 32-bit range wraps round instead of being undefined.
    prefs.setInt(key, static_cast<int>(static_cast<unsigned>(prefs.getInt(key, 0)) + static_cast<unsigned>(amount)));
}

int PrefManager::total(const char* key) const { return runtime().device().prefs().getInt(key, 0); }
