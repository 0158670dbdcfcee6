/*
 * Drives a virtual joystick through held axes, pointer drags and keys, and checks the object it
 * moves and the events it raises. The fixture puts a stick of known size and a controlled object
 * in an empty scene and records what the two subscriptions hear. Tests set an axis, step frames
 * and then compare the object's transform or the recorded list. The subscriptions belong to the
 * class and not to one stick, so an event carries the name of its stick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/device/log.h"
#include "engine/ui/rect_transform.h"
#include "platform/joystick/virtual_joystick.h"
#include "support/live_scene.h"

namespace plat {
namespace {

using eng::Vec2;
using eng::Vec3;

// One event as a subscriber received it. Equality compares the floats exactly, which works because
// the expected axes, such as 0.25 and -0.5, have exact binary forms.
struct Heard {
    std::string what;
    std::string name;
    Vec2 axis;
    bool operator==(const Heard&) const = default;
};

// Lets GoogleTest print readable events when a comparison of lists fails.
std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << h.what << " " << h.name << " (" << h.axis.x << ", " << h.axis.y << ")";
}

struct VirtualJoystickTest : ::testing::Test {
    eng::Runtime runtime;
    eng::Scene* scene = nullptr;
    eng::Object* player = nullptr;
    VirtualJoystick* stick = nullptr;
    std::vector<Heard> heard;
    eng::Connection movedId, endedId;

    void SetUp() override {
        scene = &test::liveEmptyScene(runtime, "Stick");
        player = scene->createObject("robot");
        eng::Object* pad = scene->createObject("playerjoystick");
        auto* rect = pad->addComponent<eng::RectTransform>();
        // With both anchors in the same corner the rectangle does not stretch, so sizeDelta is its
        // real size and it covers 60 to 260 on both axes.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->sizeDelta = {200, 200};
        rect->setAnchoredPosition({160, 160});  // centred at (160, 160), radius 100
        stick = pad->addComponent<VirtualJoystick>();
        stick->controlled = player;
        movedId = VirtualJoystick::subscribeMoved([this](const std::string& n, Vec2 a) {
            heard.push_back({"moved", n, a});
        });
        endedId = VirtualJoystick::subscribeMoveEnded([this](const std::string& n, Vec2 a) {
            heard.push_back({"ended", n, a});
        });
    }
    /// One second of frames while held at `axis`.
    void holdFor(Vec2 axis, int frames = 60) {
        // The axis stays held over the frames that follow, so one call is enough. At 60 frames a
        // second the default of 60 frames makes speeds read directly as units or degrees
        // travelled.
        stick->hold(axis);
        runtime.step(frames);
    }
};

TEST_F(VirtualJoystickTest, TheVerticalAxisMovesTheControlledObjectAsSetUp) {
    struct Case {
        const char* name;
        VerticalAxis mode;
        Vec3 euler;  // the controlled object's orientation
        Vec2 axis;
        Vec3 expected;  // where it ends after a second at speed 5
    };
    // The third case shows that forward means the object's full orientation and not just its
    // heading: a pitch of 90 degrees turns +Z to -Y, so five units of travel end at (0, -5, 0).
    // The altitude cases must ignore orientation altogether.
    const Case cases[] = {
        {"forward, facing +Z", VerticalAxis::Forward, {0, 0, 0}, {0, 1}, {0, 0, 5}},
        {"forward, turned to +X", VerticalAxis::Forward, {0, 90, 0}, {0, 1}, {5, 0, 0}},
        {"forward, nose down 90", VerticalAxis::Forward, {90, 0, 0}, {0, 1}, {0, -5, 0}},
        {"backward at half stick", VerticalAxis::Forward, {0, 0, 0}, {0, -0.5f}, {0, 0, -2.5f}},
        {"altitude, whatever the heading", VerticalAxis::Altitude, {30, 90, 20}, {0, 1}, {0, 5, 0}},
        {"altitude down", VerticalAxis::Altitude, {0, 0, 0}, {0, -1}, {0, -5, 0}},
    };
    for (const Case& c : cases) {
        // The cases share one object, so position and orientation are set afresh; otherwise the
        // travel of one case would add to the next.
        player->transform().setPosition({0, 0, 0});
        player->transform().setEulerAngles(c.euler);
        stick->verticalAxis = c.mode;
        stick->verticalSpeed = 5;
        holdFor(c.axis);
        stick->release();
        EXPECT_TRUE(eng::approximately(player->transform().position(), c.expected, 1e-3f))
            << c.name << ": " << player->transform().position();
    }
}

TEST_F(VirtualJoystickTest, TheHorizontalAxisTurnsTheControlledObjectAboutWorldYAtItsOwnSpeed) {
    // The starting pitch tells the axes apart: a turn about world Y leaves the pitch at 10, while
    // a turn about the object's own tilted up axis would change it.
    player->transform().setEulerAngles({10, 0, 0});
    stick->turnSpeed = 45;
    holdFor({1, 0});
    EXPECT_EQ(player->transform().position(), Vec3::zero()) << "no vertical deflection, no travel";
    EXPECT_NEAR(player->transform().eulerAngles().y, 45, 1e-2f);
    EXPECT_NEAR(player->transform().eulerAngles().x, 10, 1e-2f) << "the pitch stays";
    // Two seconds at -45 degrees a second take the heading from 45 to -45, which reads as 315.
    holdFor({-1, 0}, 120);
    EXPECT_NEAR(player->transform().eulerAngles().y, 315, 1e-2f);
}

TEST_F(VirtualJoystickTest, EventsReachSubscribersWithNameAndAxisAndStopAfterUnsubscribing) {
    // Three frames give three moved events, one a frame, and the release adds a single ended event
    // with the axis back at zero.
    holdFor({0.25f, -0.5f}, 3);
    stick->release();
    stick->release();  // a second release is no event
    EXPECT_EQ(heard, (std::vector<Heard>{{"moved", "playerjoystick", {0.25f, -0.5f}},
                                         {"moved", "playerjoystick", {0.25f, -0.5f}},
                                         {"moved", "playerjoystick", {0.25f, -0.5f}},
                                         {"ended", "playerjoystick", {0, 0}}}));
    heard.clear();
    holdFor({0, 0}, 3);
    EXPECT_TRUE(heard.empty()) << "held at rest is not moving";
    stick->release();
    // Drops whatever the release above may have raised, so the check after disconnecting starts
    // from an empty list.
    heard.clear();

    movedId.disconnect();
    endedId.disconnect();
    holdFor({1, 0}, 3);
    stick->release();
    EXPECT_TRUE(heard.empty());
}

TEST_F(VirtualJoystickTest, HidingAHeldStickEndsTheMove) {
    holdFor({0, 1}, 1);
    // Deactivating the object has to act as a release, or listeners would go on believing that the
    // stick is held.
    stick->object().setActive(false);
    EXPECT_EQ(heard.back(), (Heard{"ended", "playerjoystick", {0, 0}}));
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(VirtualJoystickTest, ADestroyedControlledObjectLeavesTheStickRaisingItsEventsAlone) {
    scene->destroy(player);
    // The step lets the destruction take effect before the pointer is checked; it then reads as
    // null.
    runtime.step();
    EXPECT_EQ(stick->controlled, nullptr);
    holdFor({0, 1}, 2);
    stick->release();
    EXPECT_EQ(heard.size(), 3u) << "two moves and the end, with nothing to move";
}

TEST_F(VirtualJoystickTest, AxisComesFromDragsInsideTheRectangleKeysOrTheDriverClampedToTheUnitCircle) {
    // The point lies 240 to the right of the centre while the rectangle reaches only 100, so the
    // press is refused.
    EXPECT_FALSE(stick->pointerDown({400, 160})) << "a press beside the stick does not take it";
    EXPECT_FALSE(stick->isHeld());
    // The axis is the offset from the centre divided by the radius: (210 - 160) / 100 = 0.5.
    EXPECT_TRUE(stick->pointerDown({210, 160}));
    EXPECT_EQ(stick->axis(), (Vec2{0.5f, 0}));
    // Once taken, the stick follows the pointer outside its rectangle. The offset of 300 gives 3,
    // which is cut back to length 1.
    stick->drag({160, 460});
    EXPECT_EQ(stick->axis(), (Vec2{0, 1})) << "dragged far beyond the rim";
    stick->pointerUp();
    EXPECT_EQ(stick->axis(), (Vec2{0, 0}));

    // Clamping keeps the direction: (3, 4) has length 5 and becomes (0.6, 0.8), not (1, 1).
    stick->hold({3, 4});
    EXPECT_TRUE(std::abs(stick->axis().x - 0.6f) < 1e-6f && std::abs(stick->axis().y - 0.8f) < 1e-6f);

    stick->setKeys(true, false, false, false);
    EXPECT_EQ(stick->axis(), (Vec2{0, 1}));
    // Down and left together are also brought to length 1, so each part is -0.707 and a diagonal
    // is no faster than a straight push.
    stick->setKeys(false, true, true, false);
    EXPECT_NEAR(stick->axis().x, -std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(stick->axis().y, -std::sqrt(0.5f), 1e-6f);
    stick->setKeys(false, false, false, false);
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(VirtualJoystickTest, AStickWithoutARectangleSaysSoWhenDragged) {
    // Both the press and the drag below fail for want of a rectangle, yet the message is expected
    // only once.
    eng::LogCapture log(runtime.log());
    eng::Object* bare = scene->createObject("bare");
    auto* other = bare->addComponent<VirtualJoystick>();
    EXPECT_FALSE(other->pointerDown({0, 0}));
    other->drag({10, 10});
    EXPECT_FALSE(other->isHeld());
    EXPECT_EQ(log.texts(), std::vector<std::string>{"VirtualJoystick 'bare' has no RectTransform to be dragged in"});
}

TEST_F(VirtualJoystickTest, ANewRunStartsWithNoListeners) {
    // Clears the shared subscriptions although the fixture still holds its connections, so nothing
    // from an earlier run is called.
    eng::resetStatics();
    holdFor({1, 1}, 2);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace plat
