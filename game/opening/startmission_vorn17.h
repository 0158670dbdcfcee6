#pragma once

#include <memory>
#include <string_view>

#include "engine/core/component.h"

namespace eng {
struct AudioClip;
class Object;
class Text;
}  // namespace eng

/// Behind the mission dialog: writes the level's mission statement into it and shows it, and its start
/// button hands the camera over to the mission view.
///
/// In this game's scene the statement routine runs when the component starts, so the mission dialog
/// comes up by itself 2.5 s into the level.
class startmission_Vorn17 : public eng::Component {
public:
    /// What the follow camera looks at in the mission view, from 35 behind and 14 above.
    eng::Ref<eng::Object> maincam;
    eng::Ref<eng::Object> missionDialoge;
    eng::Ref<eng::Text> statementtxt;
    /// Played once by the start button on this object's audio source.
    std::shared_ptr<const eng::AudioClip> btnsound;

    /// The mission dialog's start button.
    void StartMission();
    /// Writes the statement of the current level, waits 2.5 s of game time, shows the mission dialog.
    eng::Routine missionstart();

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void start() override;
};

namespace game {

/// The mission statement of a level index, or empty for an index without one.
std::string_view missionStatement(int level);

}  // namespace game
