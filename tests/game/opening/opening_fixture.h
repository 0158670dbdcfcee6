#pragma once

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/level/level_hub.h"
#include "game/opening/start_game.h"
#include "game/opening/startmission_vorn17.h"
#include "game/player/smooth_follow.h"

namespace test {

/// The level's camera hub with the follow camera (switched off, as the scene authors it), the timer
/// switched off, the level opener on its own object and the briefing with its mission dialog.
class Opening : public LevelHub {
protected:
    void open(int level) { load(level, false); }

    void extend(eng::Scene& s, eng::Object* hub) override {
        follow = hub->addComponent<SmoothFollow>();
        follow->playercam = s.createObject("playercam");
        follow->setEnabled(false);
        openingView = s.createObject("openingView");
        missionView = s.createObject("missionView");

        opener = s.createObject("Start_game")->addComponent<Start_game>();
        opener->maincam = openingView;

        eng::Object* briefingObject = s.createObject("startmission");
        briefingObject->addComponent<eng::AudioSource>();
        briefing = briefingObject->addComponent<startmission_Vorn17>();
        briefing->maincam = missionView;
        briefing->missionDialoge = dialogs->DialogMission;
        briefing->statementtxt = s.createObject("statementtxt")->addComponent<eng::Text>();
        briefing->statementtxt->setText("as authored");
        briefing->btnsound = std::make_shared<const eng::AudioClip>(eng::AudioClip{"start", 1, ""});
        dialogs->btn_Paused->setActive(false);  // the opener is what shows the interface
    }

    SmoothFollow* follow = nullptr;
    eng::Object* openingView = nullptr;
    eng::Object* missionView = nullptr;
    Start_game* opener = nullptr;
    startmission_Vorn17* briefing = nullptr;
};

}  // namespace test
