#pragma once

namespace eng {
class Object;
class Scene;
}  // namespace eng
class GameDialogs_Vorn17;

namespace game {

/// The placement indices the screens are authored with; each is configured in assets/ads/placements.json.
namespace placements {
inline constexpr int kMainMenu = 1;
inline constexpr int kMissionSelection = 2;
inline constexpr int kLevelSelection = 3;
inline constexpr int kLoading = 4;
inline constexpr int kLevelComplete = 5;
inline constexpr int kLevelLost = 6;
inline constexpr int kPause = 7;
inline constexpr int kExitDialogNative = 8;
inline constexpr int kMainMenuIcon = 10;
inline constexpr int kMissionSelectionIcon = 11;
/// What the level's panels restore on closing: configured for nothing, so no banner lies over the
/// level's controls along the bottom of the screen once play goes on.
inline constexpr int kInPlayNoBanner = -1;
}  // namespace placements

/// The main menu's banner (with the interstitial for a player coming back) and its icon ad in the
/// top-left corner. Before the menu's panels, so their shades lie over the icon.
void addMainMenuAds(eng::Scene& scene, eng::Object* canvas);

/// The main menu's panels: a native ad over the exit question with its close button, and no banner
/// under the privacy notice.
void addMainMenuPanelAds(eng::Scene& scene, eng::Object* exitDialog, eng::Object* privacyPanel);

/// The mission-group selection's banner and its icon ad in the top-right corner, before the loading
/// panel that covers them.
void addMissionSelectionAds(eng::Scene& scene, eng::Object* canvas);

/// A group's level selection: the interstitial of a chosen group, then its banner.
void addLevelSelectionAds(eng::Object* canvas);

/// A loading panel's banner, up while the panel is.
void addLoadingAd(eng::Object* loadingPanel);

/// Each outcome dialog's and the pause panel's own banner and interstitial while it is up.
void addGameplayDialogAds(GameDialogs_Vorn17& dialogs);

}  // namespace game
