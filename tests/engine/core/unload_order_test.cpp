#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace eng {
namespace {

/// Notes in a shared list when it is freed.
struct Pedal : Component {
    explicit Pedal(std::vector<std::string>& notes) : notes(&notes) {}
    ~Pedal() override { notes->push_back("pedal freed"); }
    std::vector<std::string>* notes;
    float pressed = 1;
};

/// Lets go of another object's pedal when switched off, as on-screen controls do.
struct PedalHolder : Component {
    explicit PedalHolder(std::vector<std::string>& notes) : notes(&notes) {}
    std::vector<std::string>* notes;
    Pedal* pedal = nullptr;
    void onDisable() override {
        notes->push_back("holder lets go");
        pedal->pressed = 0;
    }
};

TEST(UnloadOrderTest, EveryComponentOfAnUnloadedSceneIsSwitchedOffBeforeAnyObjectIsFreed) {
    std::vector<std::string> notes;  // outlives the runtime, which tears the last scene down
    {
        Runtime runtime;
        runtime.scenes().addScene("Road", [&notes](Scene& s) {
            Pedal* pedal = s.createObject("car")->addComponent<Pedal>(notes);
            s.createObject("controls")->addComponent<PedalHolder>(notes)->pedal = pedal;
        });
        runtime.scenes().addScene("Menu", [](Scene&) {});
        runtime.scenes().loadScene(0);
        runtime.step();
        runtime.scenes().loadScene(1);
        runtime.step();
        EXPECT_EQ(notes, (std::vector<std::string>{"holder lets go", "pedal freed"}))
            << "the car went first in scene order, but only after the controls had let go of it";
    }
}

/// Notes its switching off and its freeing.
struct Lamp : Component {
    explicit Lamp(std::vector<std::string>& notes) : notes(&notes) {}
    ~Lamp() override { notes->push_back(object().name() + " freed"); }
    std::vector<std::string>* notes;
    void onDestroy() override { notes->push_back(object().name() + " out"); }
};

/// Leaves a wreck behind as it goes, under itself and as a root of its own, as exploding cars do.
struct LeavesWrecks : Component {
    explicit LeavesWrecks(std::vector<std::string>& notes) : notes(&notes) {}
    std::vector<std::string>* notes;
    void onDestroy() override {
        object().scene().createObject("child wreck", &object())->addComponent<Lamp>(*notes);
        object().scene().createObject("root wreck")->addComponent<Lamp>(*notes);
    }
};

TEST(UnloadOrderTest, WhatCallbacksMakeWhileTheSceneGoesIsSwitchedOffAndFreedWithIt) {
    std::vector<std::string> notes;
    Runtime runtime;
    runtime.scenes().addScene("Road", [&notes](Scene& s) {
        s.createObject("car")->addComponent<LeavesWrecks>(notes);
        s.createObject("lamp")->addComponent<Lamp>(notes);
    });
    runtime.scenes().addScene("Menu", [](Scene&) {});
    runtime.scenes().loadScene(0);
    runtime.step();
    runtime.scenes().loadScene(1);
    runtime.step();

    EXPECT_EQ(runtime.activeScene()->find("root wreck"), nullptr);
    EXPECT_EQ(runtime.activeScene()->objectCount(), 0u);
    EXPECT_EQ(notes, (std::vector<std::string>{"lamp out", "child wreck out", "root wreck out", "child wreck freed",
                                               "lamp freed", "root wreck freed"}))
        << "every callback before any object is freed, then the roots freed in scene order";
}

}  // namespace
}  // namespace eng
