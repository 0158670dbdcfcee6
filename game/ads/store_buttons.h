#pragma once

#include "engine/base/ref.h"
#include "game/ads/placement_ad.h"

namespace eng {
class Button;
}

namespace game {

/// A button on the same object that, once this first becomes active, also calls one of the facade's
/// store operations, bound to the facade of that moment.
class FacadeButton : public PlacementAd {
protected:
    using StoreHandler = void (Vorn_QuorrelAds::*)();
    /// Takes the object's button into `field` and adds `handler` of the facade to its clicks.
    void bindToFacade(eng::Ref<eng::Button>& field, StoreHandler handler);
};

}  // namespace game

/// Turns the button on its object into a rate-us button.
class RateUS : public game::FacadeButton {
public:
    eng::Ref<eng::Button> RateUSButton;

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void start() override;
};

/// Turns the button on its object into a more-games button.
class MoreGames : public game::FacadeButton {
public:
    eng::Ref<eng::Button> MoreAppsButton;

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void start() override;
};
