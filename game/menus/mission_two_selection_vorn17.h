#pragma once

#include "game/menus/mission_level_selection.h"

/// The level selection of mission group two: levels 5 to 9 behind "Tank2". It is loaded by name, so
/// its own build index says nothing: Back reports nothing and goes to build index 2, the mission-group
/// selection.
class MissionTwoSelection_Vorn17 : public game::MissionLevelSelection {
public:
    MissionTwoSelection_Vorn17();
};
