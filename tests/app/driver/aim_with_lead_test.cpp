// The driver's aim and fire commands: a rocket aimed with `aim` meets a moving target; `fire` and
// `fire hold S` press the fire controls as a finger would.
#include "app/driver/aim_with_lead.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "driver_fixture.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/player/rocketbombing.h"
#include "support/case_names.h"

namespace app {
namespace {

// When catchable is false no meeting point exists, and the target's own position is the expected
// answer.
struct LeadCase {
    const char* name;
    eng::Vec3 target;
    eng::Vec3 velocity;
    bool catchable;

    // GoogleTest finds this function by its name and prints the case's name in messages in place
    // of the raw bytes of the struct.
    friend void PrintTo(const LeadCase& c, std::ostream* out) { *out << c.name; }
};

class LeadPointTest : public ::testing::TestWithParam<LeadCase> {};

TEST_P(LeadPointTest, TheShotAndTheTargetArriveTogether) {
    const LeadCase& c = GetParam();
    constexpr float kSpeed = 20;
    const eng::Vec3 muzzle{1, 2, 3};
    const eng::Vec3 lead = leadPoint(muzzle, kSpeed, c.target, c.velocity);
    if (!c.catchable) {
        // Returning early matters: with no meeting point, the flight time worked out below would
        // prove nothing.
        EXPECT_EQ(lead, c.target);
        return;
    }
    // The target gets to the lead point in the time the shot needs to fly there.
    const float flight = eng::length(lead - muzzle) / kSpeed;
    // Checks the meaning of the answer and not a stored position. For the crossing target the shot
    // needs about 1.64 s, in which the target moves about 13.1 along z, and the lead point must
    // lie there.
    EXPECT_LT(eng::distance(c.target + c.velocity * flight, lead), 1e-3f);
}

// The target that comes at the shot's own speed is the delicate case: the squared speeds cancel,
// so the usual quadratic loses its leading term. With 40 units closing at 40 per second they meet
// after 1 s, at x 21.
INSTANTIATE_TEST_SUITE_P(Targets, LeadPointTest,
                         ::testing::Values(LeadCase{"standing", {31, 2, 3}, {}, true},
                                           LeadCase{"crossing", {31, 2, 3}, {0, 0, 8}, true},
                                           LeadCase{"coming closer", {61, 2, 3}, {-10, 0, 0}, true},
                                           LeadCase{"running away slower", {31, 2, 3}, {12, 0, 5}, true},
                                           LeadCase{"as fast as the shot, coming", {41, 2, 3}, {-20, 0, 0}, true},
                                           LeadCase{"running away faster", {31, 2, 3}, {30, 0, 0}, false}),
                         test::caseNames());

// A robot with a nozzle to its side and a rocket launcher, a target crossing in front of it, and
// the two fire buttons, which count their presses.
struct FireButtons : eng::Component {
    int taps = 0;
    int downs = 0;
    int ups = 0;
    // Game clock times of the last press and release; -1 means that it has not happened.
    double downAt = -1, upAt = -1;
    void tap() { ++taps; }
    void down() {
        ++downs;
        downAt = runtime().clock().time();
    }
    void up() {
        ++ups;
        upAt = runtime().clock().time();
    }
};

class DriverAimTest : public test::DriverTest {
protected:
    void SetUp() override {
        // This only registers the builder. The scene is made on the new runtime that each run()
        // creates, so nothing in it exists before a script has run.
        scenes.emplace_back("Range", [](eng::Scene& s) {
            eng::Object* robot = s.createObject("robot");
            robot->setTag("Player");
            eng::Object* nozzle = s.createObject("rocketnozzle", robot);
            // The nozzle sits off the robot's centre, so an aim worked out from the robot's own
            // position would miss to the side.
            nozzle->transform().setLocalPosition({1.9f, 3, 0.6f});
            eng::Object* rocket = s.createTemplate("rocket");
            // Without gravity the rocket flies straight and the car keeps its height and speed,
            // which is the steady motion that leading a target assumes.
            rocket->addComponent<eng::RigidBody>()->setUseGravity(false);
            auto* launcher = nozzle->addComponent<Rocketbombing>();
            launcher->bullet = rocket->getComponent<eng::RigidBody>();
            launcher->muzzlePoint = nozzle;
            launcher->speed = 40;

            eng::Object* car = s.createObject("car");
            car->setTag("TrafficCar");
            car->transform().setPosition({-10, 1, 60});
            auto* body = car->addComponent<eng::RigidBody>();
            body->setUseGravity(false);
            body->setVelocity({12, 0, 0});

            eng::Object* canvas = s.createObject("Canvas");
            canvas->addComponent<eng::Canvas>();
            canvas->addComponent<eng::RectTransform>();
            auto* counter = canvas->addComponent<FireButtons>();
            eng::Object* fire = s.createObject("onfire", canvas);
            fire->addComponent<eng::RectTransform>();
            // The two controls are wired to different counters: onfire counts clicks, while
            // onfireweapon counts presses and releases. The tests tell from this which one a
            // command used.
            fire->addComponent<eng::Button>()->onClick.bind(counter, &FireButtons::tap);
            eng::Object* hold = s.createObject("onfireweapon", canvas);
            hold->addComponent<eng::RectTransform>();
            auto* holdButton = hold->addComponent<eng::Button>();
            holdButton->onPointerDown.bind(counter, &FireButtons::down);
            holdButton->onPointerUp.bind(counter, &FireButtons::up);
        });
    }
    // Valid only after run(), which creates the runtime and leaves it in place for the checks.
    FireButtons* buttons() const { return runtime->activeScene()->find("Canvas")->getComponent<FireButtons>(); }
};

TEST_F(DriverAimTest, ARocketAimedAtACrossingCarMeetsIt) {
    ASSERT_EQ(run("frames 2\naim TrafficCar\n"), HeadlessDriver::kOk);
    eng::Scene& scene = *runtime->activeScene();
    // Fired through the launcher itself, because the onfire button in this scene only counts
    // clicks and would launch nothing.
    scene.find("rocketnozzle")->getComponent<Rocketbombing>()->onfirerocket();
    // Looked up after the shot, since the builder makes the rocket only as a template.
    eng::Object* rocket = scene.find("rocket");
    eng::Object* car = scene.find("car");
    ASSERT_NE(rocket, nullptr);
    // Starts at the largest float so that the first measured distance replaces it.
    float closest = std::numeric_limits<float>::max();
    for (int frame = 0; frame < 180; ++frame) {
        runtime->step();
        closest = std::min(closest, eng::distance(rocket->transform().position(), car->transform().position()));
    }
    EXPECT_LT(closest, 0.5f) << "a car is 1.8 wide: the rocket must pass through its middle";
}

TEST_F(DriverAimTest, FireTapsTheRocketButton) {
    ASSERT_EQ(run("fire\nfire\n"), HeadlessDriver::kOk);
    EXPECT_EQ(buttons()->taps, 2);
    // The presses counted here belong to onfireweapon, so zero shows that a plain fire leaves that
    // control alone.
    EXPECT_EQ(buttons()->downs, 0);
}

TEST_F(DriverAimTest, FireHoldHoldsTheWeaponFireForThatLongOfGameTime) {
    ASSERT_EQ(run("frames 1\nfire hold 1.5\n"), HeadlessDriver::kOk);
    const FireButtons& b = *buttons();
    EXPECT_EQ(b.downs, 1);
    EXPECT_EQ(b.ups, 1);
    EXPECT_EQ(b.taps, 0) << "a held fire control is not clicked";
    // Press and release fall on frames, so the length may be off by one frame of 1/60 s; the extra
    // 1e-6 absorbs rounding. A hold of 1.5 s is 90 such frames.
    EXPECT_NEAR(b.upAt - b.downAt, 1.5, 1.0 / 60 + 1e-6);
}

}  // namespace
}  // namespace app
