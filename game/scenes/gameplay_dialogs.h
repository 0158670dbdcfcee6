#pragma once

namespace eng {
class Scene;
}

class GameDialogs_Vorn17;
class startmission_Vorn17;

namespace game {

/// Builds the panels of a level on a canvas above the HUD, every one hidden, and hands them to
/// `dialogs` and the mission dialog to `briefing`: the direction panel, the mission dialog, success,
/// failure, times up, game over, the pause panel and the two offers. Each button is named after the
/// handler it is bound to, so scripts and keys find it; no two panels that share a handler's button
/// are ever shown together.
void buildGameplayDialogs(eng::Scene& scene, GameDialogs_Vorn17& dialogs, startmission_Vorn17& briefing);

}  // namespace game
