#include "game/menus/mission_one_selection_vorn17.h"

namespace {

// The sixth button stores group two's first level; progress never opens it.
const game::MissionGroup kGroupOne{"Tank1", "Open Tanks1 Level: ", {0, 1, 2, 3, 4, 5}, "Level_Back", std::nullopt};

}  // namespace

MissionOneSelection_Vorn17::MissionOneSelection_Vorn17() : MissionLevelSelection(kGroupOne) {}
