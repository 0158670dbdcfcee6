#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/signal.h"
#include "engine/physics/physics_world.h"
#include "physics_fixture.h"
#include "support/case_names.h"

namespace eng {
namespace {

constexpr float kStep = 0.02f;

/// Runs `then` once, at its object's first contact.
class OnFirstContact : public Component {
public:
    std::function<void()> then;

protected:
    void onCollisionEnter(const Collision&) override {
        if (then) std::exchange(then, {})();
    }
};

/// When the bodies go, relative to the steps around them.
enum class When { BetweenSteps, BeforeTheStep, InAContactCallback };

std::string nameOf(When when) {
    switch (when) {
        case When::BetweenSteps: return "BetweenSteps";
        case When::BeforeTheStep: return "BeforeTheStep";
        case When::InAContactCallback: return "InAContactCallback";
    }
    return "";
}

struct RemovalCase {
    std::string name;
    std::vector<std::string> removed;
    /// Enabled again (or made, for a name not yet used) right after the removal, in this order.
    std::vector<std::string> added;
    std::vector<std::string> stepOrder;
};

/// The ground, a ball resting on it (whose first contact comes in the first step) and five balls
/// falling side by side, made in that order.
class BodyRemoval : public test::PhysicsFixture, public ::testing::WithParamInterface<std::tuple<RemovalCase, When>> {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        ground();
        lander = ball("lander", {-10, 0.45f, 0})->addComponent<OnFirstContact>();
        for (int i = 0; i < 5; ++i) fallingBall("b" + std::to_string(i));
    }

    PhysicsWorld& world() { return PhysicsWorld::of(runtime); }
    void step() { world().step(kStep); }
    void fallingBall(const std::string& name) {
        balls[name] = ball(name, {static_cast<float>(balls.size()) * 3, 10, 0});
    }
    float heightOf(const std::string& name) { return balls.at(name)->transform().position().y; }
    std::vector<std::string> stepOrder() {
        std::vector<std::string> names;
        for (const Object* o : world().stepOrder()) names.push_back(o->name());
        return names;
    }
    void removeAndAdd(const RemovalCase& c) {
        for (const std::string& name : c.removed) {
            balls.at(name)->setActive(false);
            heightsAtRemoval[name] = heightOf(name);
        }
        for (const std::string& name : c.added) {
            heightsAtRemoval.erase(name);
            if (balls.count(name))
                balls[name]->setActive(true);
            else
                fallingBall(name);
        }
    }

    OnFirstContact* lander = nullptr;
    std::map<std::string, Object*> balls;
    std::map<std::string, float> heightsAtRemoval;
};

TEST_P(BodyRemoval, KeepsTheOrderOfTheRestAndNeverStepsWhatWent) {
    const RemovalCase& c = std::get<0>(GetParam());
    const When when = std::get<1>(GetParam());
    Connection beforeStep;
    switch (when) {
        case When::BetweenSteps:
            step();
            removeAndAdd(c);
            break;
        case When::BeforeTheStep:
            step();
            beforeStep = world().beforeStep.connect([&](float) {
                beforeStep.disconnect();
                removeAndAdd(c);
            });
            break;
        case When::InAContactCallback:
            lander->then = [&] { removeAndAdd(c); };
            step();
            ASSERT_FALSE(lander->then) << "the lander touched down in the first step";
            break;
    }
    step();
    EXPECT_EQ(stepOrder(), c.stepOrder);
    EXPECT_EQ(world().bodyCount(), c.stepOrder.size());

    std::map<std::string, float> heightsBefore;
    for (const auto& [name, object] : balls) heightsBefore[name] = heightOf(name);
    step();
    for (const auto& [name, object] : balls) {
        if (heightsAtRemoval.count(name)) {
            EXPECT_EQ(heightOf(name), heightsAtRemoval[name]) << name << " was stepped after it went";
        } else {
            EXPECT_LT(heightOf(name), heightsBefore[name]) << name << " is still stepped";
        }
    }
}

const std::vector<RemovalCase> kRemovals = {
    {"First", {"b0"}, {}, {"ground", "lander", "b1", "b2", "b3", "b4"}},
    {"Middle", {"b2"}, {}, {"ground", "lander", "b0", "b1", "b3", "b4"}},
    {"Last", {"b4"}, {}, {"ground", "lander", "b0", "b1", "b2", "b3"}},
    {"EveryOther", {"b0", "b2", "b4"}, {}, {"ground", "lander", "b1", "b3"}},
    {"All", {"b0", "b1", "b2", "b3", "b4"}, {}, {"ground", "lander"}},
    {"BackAgainAtTheEnd", {"b1", "b3"}, {"b3"}, {"ground", "lander", "b0", "b2", "b4", "b3"}},
    {"ANewOneAfterTheLast", {"b4"}, {"late"}, {"ground", "lander", "b0", "b1", "b2", "b3", "late"}},
};

INSTANTIATE_TEST_SUITE_P(Removals, BodyRemoval,
                         ::testing::Combine(::testing::ValuesIn(kRemovals),
                                            ::testing::Values(When::BetweenSteps, When::BeforeTheStep,
                                                              When::InAContactCallback)),
                         test::caseNames([](const std::tuple<RemovalCase, When>& p) {
                             return std::get<0>(p).name + " " + nameOf(std::get<1>(p));
                         }));

}  // namespace
}  // namespace eng
