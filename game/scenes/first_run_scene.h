#pragma once

namespace eng {
class Scene;
}

namespace game {

/// The first-run scene's name in the build list, where it stands at build index 0.
inline constexpr const char* kFirstRunScene = "Vorn_FirstRun";
/// The folder of the maker's files for this game, below the packaged folder (the scene's `gameid`).
inline constexpr const char* kGameFolder = "vorn17/";

/// Builds "Vorn_FirstRun": the ad facade, `GameId` with "vorn17/", and a canvas with the consent
/// controller over three full-screen picture panels: the splash "UserSplash" (shown as the scene opens),
/// the unticked page "consentad_untickpanel" and the ticked page "consenttad_tickpanel" (both hidden).
/// Each page carries see-through buttons over what its picture draws: the check box (`On_tickbutton`
/// or `On_Untickbutton`), OK (`On_consentokbutton`) and the privacy link (`OpenPrivacy`), which opens
/// the privacy card (its CLOSE is `ClosePrivacy`) filled by the scene's `Privacy_PolicyUIText`.
void buildFirstRunScene(eng::Scene& scene);

}  // namespace game
