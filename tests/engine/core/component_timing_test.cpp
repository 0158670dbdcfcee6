#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace eng {
namespace {

// Notes what its delayed calls and routines do, with the frame they did it in.
struct Timed : Component {
    std::vector<std::string>* journal = nullptr;

    void note(const std::string& what) {
        journal->push_back(what + "@" + std::to_string(runtime().clock().frameCount()));
    }
    void ping() { note("ping"); }
    Routine ticker() {
        for (int i = 0;; ++i) {
            co_await seconds(1);
            note("tick" + std::to_string(i));
        }
    }
    Routine once(float s) {
        co_await seconds(s);
        note("once");
    }
};

struct ComponentTimingTest : ::testing::Test {
    std::vector<std::string> journal;  // before the runtime: its teardown may still write here
    Runtime runtime;
    Object* holder = nullptr;
    Timed* timed = nullptr;

    void SetUp() override {
        runtime.scenes().addScene("Test", [this](Scene& s) {
            holder = s.createObject("holder");
            timed = holder->addComponent<Timed>();
            timed->journal = &journal;
        });
        runtime.scenes().loadScene(0);
        runtime.step();  // frame 1
    }
};

TEST_F(ComponentTimingTest, ADelayedCallFiresWhileItsObjectIsHidden) {
    timed->invoke(&Timed::ping, 1.0f);
    holder->setActive(false);
    runtime.step(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"ping@61"}));
}

TEST_F(ComponentTimingTest, RoutinesStopWhenTheirObjectIsHiddenAndAreNotResumedWhenItIsShownAgain) {
    timed->startRoutine(timed->ticker());
    runtime.step(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick0@61"}));
    holder->setActive(false);
    holder->setActive(true);
    runtime.step(180);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick0@61"}));
    EXPECT_EQ(runtime.scheduler().runningRoutines(timed->id()), 0u);
}

TEST_F(ComponentTimingTest, DisablingOnlyTheComponentLeavesItsRoutinesRunning) {
    timed->startRoutine(timed->once(0.5f));
    timed->setEnabled(false);
    runtime.step(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"once@31"}));
}

TEST_F(ComponentTimingTest, StartingARoutineOnAHiddenObjectIsRefusedAndLogged) {
    LogCapture capture(runtime.log());
    holder->setActive(false);
    EXPECT_FALSE(timed->startRoutine(timed->once(0)).running());
    EXPECT_TRUE(capture.contains("Routine couldn't be started because the object 'holder' is inactive"));
}

TEST_F(ComponentTimingTest, TimeScaleZeroHoldsRoutinesAndDelayedCallsWhileUpdatesGoOn) {
    timed->invoke(&Timed::ping, 0.5f);
    timed->startRoutine(timed->once(0.5f));
    runtime.clock().setTimeScale(0);
    runtime.step(600);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(runtime.clock().deltaTime(), 0.0f);
    runtime.clock().setTimeScale(1);
    runtime.step(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"ping@631", "once@631"}));
}

TEST_F(ComponentTimingTest, DestroyingTheComponentDropsItsDelayedCallsAndRoutines) {
    timed->invoke(&Timed::ping, 1.0f);
    timed->startRoutine(timed->ticker());
    runtime.activeScene()->destroy(holder);
    runtime.step(120);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace eng
