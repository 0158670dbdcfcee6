/*
 * Drives ClearUI, ShowUI and ShowAdd of GameDialogs_Vorn17 on a small scene and checks them in two
 * ways. shown() gives the state each part ends in, and the journal, filled by a recorder on each
 * part, gives the changes and their order. Cases clear the journal just before the call they
 * examine, so that it holds that call's changes alone.
 */
#include "game/level/game_dialogs_vorn17.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/recorder.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace {

// The four parts of the in-play interface, each with a recorder that notes when it is shown or hidden.
class InPlayInterface : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.scenes().addScene("Play", [this](eng::Scene& s) {
            eng::Object* camera = s.createObject("Main Camera");
            camera->setTag("MainCamera");
            dialogs = camera->addComponent<GameDialogs_Vorn17>();
            dialogs->btn_Paused = part(s, "btn_Paused", true);
            dialogs->timebg = part(s, "timebg", true);
            dialogs->GameControls = part(s, "GameControls", true);
            dialogs->rcccanvas = part(s, "rcccanvas", true);
        });
        runtime.scenes().loadScene(0);
        runtime.step();
        // Drops what was recorded while the scene was being built, so a case starts with an empty
        // journal.
        journal.clear();
    }

    eng::Object* part(eng::Scene& s, const char* name, bool shown) {
        eng::Object* o = s.createObject(name);
        o->addComponent<test::Recorder>(journal, false);
        o->setActive(shown);
        return o;
    }
    // The order is btn_Paused, timebg, GameControls, rcccanvas, which is not the order ClearUI
    // hides them in. All four pointers must be set.
    std::vector<bool> shown() const {
        return {dialogs->btn_Paused->activeSelf(), dialogs->timebg->activeSelf(), dialogs->GameControls->activeSelf(),
                dialogs->rcccanvas->activeSelf()};
    }

    std::vector<std::string> journal;  // before the runtime: its teardown still writes here
    eng::Runtime runtime;
    GameDialogs_Vorn17* dialogs = nullptr;
};

TEST_F(InPlayInterface, ClearHidesTheControlsThePauseButtonTheTimeAndTheVehicleCanvasInThatOrder) {
    dialogs->ClearUI();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(journal, (std::vector<std::string>{"GameControls:onDisable", "btn_Paused:onDisable", "timebg:onDisable",
                                                 "rcccanvas:onDisable"}));
}

TEST_F(InPlayInterface, ShowBringsBackThreePartsButNotTheVehicleCanvas) {
    dialogs->ClearUI();
    journal.clear();
    dialogs->ShowUI();
    // The last value is rcccanvas, still hidden from ClearUI because ShowUI does not touch it.
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(journal, (std::vector<std::string>{"btn_Paused:onEnable", "timebg:onEnable", "GameControls:onEnable"}));
}

TEST_F(InPlayInterface, ShowingTwiceChangesNothingTheSecondTime) {
    dialogs->ClearUI();
    dialogs->ShowUI();
    journal.clear();
    dialogs->ShowUI();
    // The end state alone would not reveal a part switched off and on again; an empty journal
    // rules that out.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false}));
}

TEST_F(InPlayInterface, TheAdCallHidesThePauseButtonAlone) {
    // Hidden beforehand to show that ShowAdd leaves the controls as they are: the third value
    // stays false, and would be true if the call brought them back.
    dialogs->GameControls->setActive(false);
    journal.clear();
    dialogs->ShowAdd();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(journal, (std::vector<std::string>{"btn_Paused:onDisable"}));
}

TEST_F(InPlayInterface, PartsTheSceneLeavesOutAreSkipped) {
    // ShowUI reaches timebg before GameControls, so the controls coming back at the end shows that
    // a null part is passed over and does not cut the call short. shown() cannot be used here, as
    // it reads all four parts.
    dialogs->timebg = nullptr;
    dialogs->rcccanvas = nullptr;
    dialogs->ClearUI();
    dialogs->ShowAdd();
    dialogs->ShowUI();
    EXPECT_TRUE(dialogs->btn_Paused->activeSelf());
    EXPECT_TRUE(dialogs->GameControls->activeSelf());
}

}  // namespace
