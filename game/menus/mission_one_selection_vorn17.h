#pragma once

#include "game/menus/mission_level_selection.h"

/// The level selection of mission group one: levels 0 to 4 behind "Tank1"; Back reports "Level_Back"
/// and goes one build index lower, to the mission-group selection.
class MissionOneSelection_Vorn17 : public game::MissionLevelSelection {
public:
    MissionOneSelection_Vorn17();
};
