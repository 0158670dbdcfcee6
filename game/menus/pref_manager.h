#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Scene;
}

/// Owner of the player's three currency totals in the stored settings: "Coins", "Diamonds" and "Gems"
/// (0 while never written). One per scene: the first to awake registers itself, and any later one
/// removes its own object. It does not survive a scene change.
class PrefManager : public eng::Component {
public:
    /// The registered instance; reads as absent once its object is destroyed.
    static eng::Ref<PrefManager> _instance;

    /// The registered instance, or else the first one on an active object of `scene`, which is then
    /// registered (null, and nothing registered, when the scene has none). Should that search fail, the
    /// failure is logged and a fresh object "PrefManager" with the component is made in `scene`.
    static PrefManager* Instance(eng::Scene& scene);

    /// Add to the stored totals; despite their names they never replace them.
    void SetGameCoins(int coins);
    void SetGameDiamonds(int diamond);
    void SetGameGems(int Gems);
    /// The three additions, in this order.
    void SetGameReward(int coins, int diamond, int Gems);

    int GetGameCoins() const;
    int GetGameDiamonds() const;
    int GetGameGems() const;

protected:
    void awake() override;
    void start() override;

private:
    void add(const char* key, int amount);
    int total(const char* key) const;
};
