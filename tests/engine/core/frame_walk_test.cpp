// The update and late-update steps walk only the components whose type overrides them; what they see
// mid-frame (enables, activation, additions, destroys, a scene change) must be what a walk over every
// component in creation order gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/frame_steps.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "support/case_names.h"

namespace eng {
namespace {

using Journal = std::vector<std::string>;

// Notes its object's name with each callback; overrides neither frame step itself.
struct Noting : Component {
    Journal* journal = nullptr;
    void note(const char* what) { journal->push_back(object().name() + ":" + what); }
    void start() override { note("start"); }
};
struct UpdateOnly : Noting {
    void update() override { note("update"); }
};
struct LateOnly : Noting {
    void lateUpdate() override { note("late"); }
};
struct Both : Noting {
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
};

// Runs its action once, from the first update after it is armed.
struct Hook : Component {
    std::function<void()> action;
    void update() override {
        if (action) std::exchange(action, {})();
    }
};

// How a type says what it overrides, whatever the access or depth of the override.
class PrivateOverride : public Component {
    void update() override {}
};
struct InheritedOverride : LateOnly {};
struct Sealed final : Component {};
static_assert(!frameStepsOf<Noting>().update && !frameStepsOf<Noting>().lateUpdate);
static_assert(frameStepsOf<UpdateOnly>().update && !frameStepsOf<UpdateOnly>().lateUpdate);
static_assert(!frameStepsOf<InheritedOverride>().update && frameStepsOf<InheritedOverride>().lateUpdate);
static_assert(frameStepsOf<PrivateOverride>().update && !frameStepsOf<PrivateOverride>().lateUpdate);
static_assert(frameStepsOf<Sealed>().update && frameStepsOf<Sealed>().lateUpdate);  // cannot be probed: walked

// Objects a, b, c in that order: a holds the hook and an updater, b an idle component and one with
// both steps, c a late updater and an updater. The hook runs first in the update walk, so whatever it
// does lands before the other components' turn.
struct FrameWalkTest : ::testing::Test {
    Journal journal;  // before the runtime: its teardown may still write here
    Runtime runtime;
    Hook* hook = nullptr;
    Object* b = nullptr;
    Object* c = nullptr;
    UpdateOnly* cUpdater = nullptr;

    template <class T>
    T* noting(Object* o) {
        T* t = o->addComponent<T>();
        t->journal = &journal;
        return t;
    }
    void SetUp() override {
        runtime.scenes().addScene("First", [this](Scene& s) {
            Object* a = s.createObject("a");
            hook = a->addComponent<Hook>();
            noting<UpdateOnly>(a);
            b = s.createObject("b");
            noting<Noting>(b);
            noting<Both>(b);
            c = s.createObject("c");
            noting<LateOnly>(c);
            cUpdater = noting<UpdateOnly>(c);
        });
        runtime.scenes().addScene("Second", [this](Scene& s) { noting<Both>(s.createObject("second")); });
        runtime.scenes().loadScene(0);
        runtime.step();
        take();
    }
    Journal take() { return std::exchange(journal, {}); }
};

TEST_F(FrameWalkTest, EachStepReachesItsOverridersInCreationOrder) {
    runtime.step();
    EXPECT_EQ(take(), (Journal{"a:update", "b:update", "c:update", "b:late", "c:late"}));
}

struct MidFrameCase {
    std::string name;
    std::function<void(FrameWalkTest&)> before;  // between frames, ahead of the one the hook acts in
    std::function<void(FrameWalkTest&)> action;  // from the first update of that frame
    Journal thatFrame;
    Journal nextFrame;
};

class MidFrameChange : public FrameWalkTest, public ::testing::WithParamInterface<MidFrameCase> {};

TEST_P(MidFrameChange, TakesEffectWhereTheWalkOverEveryComponentWouldSeeIt) {
    if (GetParam().before) {
        GetParam().before(*this);
        runtime.step();
        take();
    }
    hook->action = [this] { GetParam().action(*this); };
    runtime.step();
    EXPECT_EQ(take(), GetParam().thatFrame);
    runtime.step();
    EXPECT_EQ(take(), GetParam().nextFrame);
}

const Journal kFull{"a:update", "b:update", "c:update", "b:late", "c:late"};

INSTANTIATE_TEST_SUITE_P(
    FrameWalk, MidFrameChange,
    ::testing::Values(MidFrameCase{"DisablingALaterUpdaterSkipsItAtOnce",
                                   nullptr,
                                   [](FrameWalkTest& t) { t.cUpdater->setEnabled(false); },
                                   {"a:update", "b:update", "b:late", "c:late"},
                                   {"a:update", "b:update", "b:late", "c:late"}},
                      MidFrameCase{"ReenablingAStartedLaterUpdaterRunsItInThatFrame",
                                   [](FrameWalkTest& t) { t.cUpdater->setEnabled(false); },
                                   [](FrameWalkTest& t) { t.cUpdater->setEnabled(true); }, kFull, kFull},
                      MidFrameCase{"HidingALaterObjectSkipsBothItsSteps",
                                   nullptr,
                                   [](FrameWalkTest& t) { t.c->setActive(false); },
                                   {"a:update", "b:update", "b:late"},
                                   {"a:update", "b:update", "b:late"}},
                      MidFrameCase{"ShowingAStartedObjectAgainRunsBothItsStepsInThatFrame",
                                   [](FrameWalkTest& t) { t.c->setActive(false); },
                                   [](FrameWalkTest& t) { t.c->setActive(true); }, kFull, kFull},
                      MidFrameCase{"AComponentAddedDuringUpdateStartsNextFrameAndRunsAfterAllOlderOnes",
                                   nullptr,
                                   [](FrameWalkTest& t) { t.noting<UpdateOnly>(t.b); },
                                   kFull,
                                   {"b:start", "a:update", "b:update", "c:update", "b:update", "b:late", "c:late"}},
                      MidFrameCase{
                          "AnObjectAddedDuringUpdateJoinsOnlyTheStepsItsTypesOverride",
                          nullptr,
                          [](FrameWalkTest& t) {
                              Object* d = t.runtime.activeScene()->createObject("d");
                              t.noting<Noting>(d);
                              t.noting<LateOnly>(d);
                          },
                          kFull,
                          {"d:start", "d:start", "a:update", "b:update", "c:update", "b:late", "c:late", "d:late"}},
                      MidFrameCase{"AnObjectDestroyedDuringUpdateFinishesTheFrameAndIsGoneFromTheNext",
                                   nullptr,
                                   [](FrameWalkTest& t) { t.runtime.activeScene()->destroy(t.b); },
                                   kFull,
                                   {"a:update", "c:update", "c:late"}}),
    test::caseNames());

TEST_F(FrameWalkTest, ComponentsLeaveEveryStepOnceDestroyedWhateverWasRemovedBeforeThem) {
    runtime.activeScene()->destroy(b);
    runtime.step();
    runtime.activeScene()->destroy(c);
    runtime.step();
    take();
    runtime.step();
    EXPECT_EQ(take(), (Journal{"a:update"}));
    EXPECT_EQ(runtime.components().size(), 2u);  // a's two
}

TEST_F(FrameWalkTest, ASurvivorKeepsItsPlaceAheadOfTheNextScenesComponentsAndTheRestAreDropped) {
    c->setSurvivesSceneChange(true);
    runtime.scenes().loadScene("Second");
    runtime.step();
    EXPECT_EQ(take(), (Journal{"second:start", "c:update", "second:update", "c:late", "second:late"}));
    runtime.step();
    EXPECT_EQ(take(), (Journal{"c:update", "second:update", "c:late", "second:late"}));
}

}  // namespace
}  // namespace eng
