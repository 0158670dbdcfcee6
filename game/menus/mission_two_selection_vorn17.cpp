#include "game/menus/mission_two_selection_vorn17.h"

namespace {

constexpr int kMissionGroupSelectionIndex = 2;
// The sixth button stores the group's first level again; progress never opens it.
const game::MissionGroup kGroupTwo{
    "Tank2", "Open Truck2 Level: ", {5, 6, 7, 8, 9, 5}, nullptr, kMissionGroupSelectionIndex};

}  // namespace

MissionTwoSelection_Vorn17::MissionTwoSelection_Vorn17() : MissionLevelSelection(kGroupTwo) {}
