#include "game/scenes/cross_promo_icon.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ads/mini_ad_d_icon_script.h"
#include "game/scenes/ui_parts.h"

namespace game {

namespace {

constexpr float kCloseSide = 30;
constexpr eng::Color kCloseColor{0.2f, 0.2f, 0.25f, 0.85f};

}  // namespace

MiniADdIcon_script* addCrossPromoIcon(eng::Scene& scene, eng::Object* parent, const UiPlace& place) {
    // The icon slides from its own place to minus its width: a holder at `place` makes that place 0.
    eng::Object* holder = uiElement(scene, parent, "CrossPromo", place);
    eng::Object* icon =
        uiPanel(scene, holder, "OnMiniaddicon", {{0.5f, 0.5f}, {0, 0}, place.size}, eng::Color::white());
    auto* script = icon->addComponent<MiniADdIcon_script>();
    script->switchadicon = true;
    icon->addComponent<eng::Button>()->onClick.bind(script, &MiniADdIcon_script::OnMiniaddicon);
    // The slot stays see-through: there is no mask to hide a second icon beside the first, so the next
    // game appears only when the slide hands its picture over.
    uiPanel(scene, icon, "nexticon", {{0.5f, 0.5f}, {place.size.x, 0}, place.size}, eng::Color::clear());
    uiButton(scene, icon, "OnCrossbtn", {{1, 1}, {-kCloseSide / 2, -kCloseSide / 2}, {kCloseSide, kCloseSide}},
             kCloseColor, "x", 18)
        ->onClick.bind(script, &MiniADdIcon_script::OnCrossbtn);
    return script;
}

}  // namespace game
