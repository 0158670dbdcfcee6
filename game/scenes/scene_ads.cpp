#include "game/scenes/scene_ads.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/ads/native_panel.h"
#include "game/ads/screen_ads.h"
#include "game/ads/swap_icon.h"
#include "game/ads/vorn_quorrel_icon_ad.h"
#include "game/ads/vorn_quorrel_native_ad.h"
#include "game/level/game_dialogs_vorn17.h"
#include "game/scenes/menu_parts.h"
#include "game/scenes/ui_parts.h"

namespace game {

namespace {

using eng::Object;

constexpr float kIconSize = 120;
const eng::Color kNativeFrame{0.12f, 0.14f, 0.19f, 1};
const eng::Color kCrossColor{0.8f, 0.2f, 0.2f, 1};

// An icon ad in a top corner (`corner` is 0 for left, 1 for right), inside a swap that blinks it out
// now and then so a fresh icon is asked for.
void iconAd(eng::Scene& scene, Object* canvas, float corner, int index) {
    const float inset = kIconSize / 2 + 30;
    Object* swap = uiElement(scene, canvas, "SwapIcon",
                             {{corner, 1}, {corner == 0 ? inset : -inset, -inset - 130}, {kIconSize, kIconSize}});
    swap->addComponent<SwapIcon>()->sceneIndex = index;
    uiGroup(scene, swap, "AdIcon")->addComponent<Vorn_QuorrelIconAd>()->sceneIndex = index;
}

// A native ad on a strip above the exit dialog's card, with its close button in the strip's top band,
// clear of the ad's content; closed, it stays away for the rest of the screen.
void exitDialogNativeAd(eng::Scene& scene, Object* exitDialog) {
    Object* panel = uiPanel(scene, exitDialog, "NativeAdPanel", {{0.5f, 0.5f}, {0, 250}, {560, 190}}, kNativeFrame);
    panel->addComponent<Vorn_QuorrelNativeAd>()->sceneIndex = placements::kExitDialogNative;
    eng::Button* cross = uiButton(scene, panel, "Cross", {{1, 1}, {-22, -20}, {36, 36}}, kCrossColor, "X", 22);
    cross->onClick.addListener([native = eng::Ref<Object>(panel)] {
        if (native) native->setActive(false);
    });
    cross->object().setActive(false);
    panel->addComponent<NativePanel>()->Cross = &cross->object();
}

}  // namespace

void addMainMenuAds(eng::Scene& scene, Object* canvas) {
    canvas->addComponent<BackToMainMenuAd>()->sceneIndex = placements::kMainMenu;
    iconAd(scene, canvas, 0, placements::kMainMenuIcon);
}

void addMainMenuPanelAds(eng::Scene& scene, Object* exitDialog, Object* privacyPanel) {
    exitDialogNativeAd(scene, exitDialog);
    privacyPanel->addComponent<PrivacyPolicyAd>()->sceneIndex = placements::kMainMenu;
}

void addMissionSelectionAds(eng::Scene& scene, Object* canvas) {
    canvas->addComponent<ShowSmartBanner>()->sceneIndex = placements::kMissionSelection;
    iconAd(scene, canvas, 1, placements::kMissionSelectionIcon);
}

void addLevelSelectionAds(Object* canvas) {
    canvas->addComponent<SelectionSceneAds>()->sceneIndex = placements::kLevelSelection;
}

void addLoadingAd(Object* loadingPanel) { loadingPanel->addComponent<LoadingAd>()->sceneIndex = placements::kLoading; }

void addGameplayDialogAds(GameDialogs_Vorn17& dialogs) {
    const struct {
        Object* panel;
        int index;
    } panels[] = {{dialogs.success, placements::kLevelComplete},
                  {dialogs.failed, placements::kLevelLost},
                  {dialogs.timesup, placements::kLevelLost},
                  {dialogs.gameover, placements::kLevelLost},
                  {dialogs.paused, placements::kPause}};
    for (const auto& [panel, index] : panels) {
        auto* ads = panel->addComponent<PanelAds>();
        ads->PanelAdsIndex = index;
        ads->SmartBannerIndex = placements::kInPlayNoBanner;
    }
}

}  // namespace game
