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

}  // namespace
}  // namespace eng
