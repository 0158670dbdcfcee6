/*
 * Runs a mission's briefing in two halves. At start a routine writes the statement for the current
 * level index, waits, then shows the dialog; later StartMission hides that dialog and sets up play
 * through the components on the object tagged MainCamera. The scene references may be unset, and
 * each step tests its own before use.
 */
#include "game/opening/startmission_vorn17.h"

#include <array>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/media/audio_source.h"
#include "engine/ui/text.h"
#include "game/level/game_dialogs_vorn17.h"
#include "game/level/global_scripts.h"
#include "game/level/time_controller.h"
#include "game/player/smooth_follow.h"

namespace {

constexpr float kMissionDistance = 35;
constexpr float kMissionHeight = 14;
constexpr float kBriefingDelay = 2.5f;

}  // namespace

namespace game {

// Returns a view of a string literal, which lives as long as the program, so a caller may keep it.
// Repeated wordings share one constant: indices 3 and 4 both give the two-car parking statement,
// while 5 and 6 give the jeep and truck one.
std::string_view missionStatement(int level) {
    constexpr std::string_view kTruck = "Park Two Cars on Truck";
    constexpr std::string_view kArrow = "Follow Arrow, Drive Truck to Destination";
    constexpr std::string_view kParking = "Park Two Cars on Parking Destination";
    constexpr std::string_view kJeepTruck = "Park Two Jeep on Truck";
    constexpr std::string_view kJeepParking = "Park Two Jeep on Parking Destination";
    constexpr std::string_view kLimoTruck = "Park Two Limo on Truck";
    constexpr std::string_view kLimoParking = "Park Two Limo on Parking Destination";
    // By level index; 12 is the arrow level again and 13, 14 have statements though no level plays them.
    constexpr std::array<std::string_view, 15> kStatements{"Plant the bomb on tank",
                                                           kTruck,
                                                           kArrow,
                                                           kParking,
                                                           kParking,
                                                           kJeepTruck,
                                                           kJeepTruck,
                                                           kArrow,
                                                           kJeepParking,
                                                           kJeepParking,
                                                           kLimoTruck,
                                                           kLimoTruck,
                                                           kArrow,
                                                           kLimoParking,
                                                           kLimoParking};
    // Valid indices are 0 to 14; -1 or 15 gives an empty view. The sign is tested first because
    // the cast below would turn a negative index into a huge one.
    if (level < 0 || level >= static_cast<int>(kStatements.size())) return {};
    return kStatements[static_cast<std::size_t>(level)];
}

}  // namespace game

void startmission_Vorn17::start() { startRoutine(missionstart()); }

eng::Routine startmission_Vorn17::missionstart() {
    const std::string_view statement = game::missionStatement(GlobalScripts::CurrLevelIndex);
    // An empty statement leaves whatever text the dialog already has.
    if (statementtxt && !statement.empty()) statementtxt->setText(std::string(statement));
    co_await eng::seconds(kBriefingDelay);
    // Tested after the wait, so it sees the reference as it is at that moment.
    if (missionDialoge) missionDialoge->setActive(true);
}

void startmission_Vorn17::StartMission() {
    if (auto* source = getComponent<eng::AudioSource>(); source && btnsound) source->playOneShot(btnsound);
    // Hidden before the camera lookup, so the dialog closes even when the lookup fails and the
    // method returns early.
    if (missionDialoge) missionDialoge->setActive(false);
    eng::Object* hub = scene().findWithTag("MainCamera");
    if (!hub) {
        runtime().log().error("startmission_Vorn17: no object tagged MainCamera; the mission starts without its view");
        return;
    }
    if (auto* timer = hub->getComponent<TimeController>()) timer->setEnabled(true);
    if (auto* follow = hub->getComponent<SmoothFollow>()) {
        follow->setEnabled(true);
        follow->player_cams();
        // Follows player_cams so that the mission view is the last one requested.
        follow->CameraSwitch(maincam, kMissionDistance, kMissionHeight);
    }
    if (auto* dialogs = hub->getComponent<GameDialogs_Vorn17>()) dialogs->ShowUI();
}

// btnsound is left out because it is a shared pointer to a clip, not a reference to a scene
// object.
void startmission_Vorn17::remapReferences(eng::ReferenceRemap& remap) {
    remap(maincam);
    remap(missionDialoge);
    remap(statementtxt);
}
