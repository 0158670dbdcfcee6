/*
 * Checks how the robot's joystick handler turns stick events and the flight flag into animator
 * values and footstep sounds. The fixture's helpers hold or release a stick and step the runtime,
 * after which a test reads the animator, the audio source or the recorded audio events. The
 * table-driven test emits joystick events directly and steps no frame, so it sees what the event
 * alone writes. The flight flag is static and is reset on both sides of a test. The first drag is
 * silent, so a test of footsteps has to drag and let go once before it counts.
 */
#include "game/player/joy_stick_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/static_state.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/media_fixture.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "platform/joystick/virtual_joystick.h"
#include "support/case_names.h"

namespace {

using eng::Vec2;
using plat::VirtualJoystick;

// The robot with its animator, footstep source and handler, the player's stick and a second stick.
struct WalkingRobot : test::MediaFixture {
    std::shared_ptr<const eng::AudioClip> footsteps =
        std::make_shared<eng::AudioClip>(eng::AudioClip{"footsteps", 1, ""});
    VirtualJoystick* stick = nullptr;
    VirtualJoystick* otherStick = nullptr;
    eng::Object* robot = nullptr;
    eng::Animator* anim = nullptr;
    eng::AudioSource* source = nullptr;
    JoyStickHandler* handler = nullptr;

    // Statics are reset before anything is built, so a flight flag left by an earlier test cannot
    // reach this one. The sticks are created before the handler, which looks for the player's
    // stick when it wakes.
    WalkingRobot() {
        eng::resetStatics();
        stick = scene().createObject("playerjoystick")->addComponent<VirtualJoystick>();
        otherStick = scene().createObject("camerastick")->addComponent<VirtualJoystick>();
        robot = scene().createObject("robot");
        anim = robot->addComponent<eng::Animator>();
        source = robot->addComponent<eng::AudioSource>();
        handler = robot->addComponent<JoyStickHandler>();
        handler->audio = source;
        handler->footstepsound = footsteps;
        runtime.step();
    }
    ~WalkingRobot() override { eng::resetStatics(); }

    void drag(Vec2 axis, int frames = 10) {
        stick->hold(axis);
        runtime.step(frames);
    }
    void letGo() {
        stick->release();
        runtime.step();
    }
    // Counts Play events rather than asking the source, because isPlaying cannot tell one start
    // from a restart on each frame.
    int footstepPlays() const {
        int plays = 0;
        for (const eng::AudioEvent& e : audio)
            if (e.kind == eng::AudioEventKind::Play && e.clip == "footsteps") ++plays;
        return plays;
    }
};

TEST_F(WalkingRobot, FindsThePlayersStickAndItsOwnAnimatorWhenItWakes) {
    EXPECT_EQ(handler->joystick.get(), &stick->object());
    EXPECT_EQ(handler->anim.get(), anim);
    EXPECT_TRUE(handler->soundcheck);
}

TEST_F(WalkingRobot, TheFirstDragIsSilentThenEachDragLoopsTheFootstepsOnceAndEachReleaseStopsThem) {
    drag({0, 1});
    EXPECT_EQ(footstepPlays(), 0) << "the first drag after the robot appears plays no footsteps";
    letGo();
    EXPECT_FALSE(handler->soundcheck);
    EXPECT_FALSE(source->isPlaying());

    // Each round holds the stick for 30 frames yet adds one play, so the count equals the round.
    // The release clears the clip, so the second round passes only if the new drag sets it again.
    for (int round = 1; round <= 2; ++round) {
        drag({0.5f, 0.5f}, 30);
        EXPECT_EQ(footstepPlays(), round) << "started once per drag, not once per frame";
        EXPECT_TRUE(source->isPlaying());
        EXPECT_TRUE(source->loop);
        EXPECT_FLOAT_EQ(source->volume(), 0.1f);
        EXPECT_EQ(source->playingClip(), footsteps.get());
        letGo();
        EXPECT_FALSE(source->isPlaying()) << "round " << round;
        EXPECT_EQ(source->clip, nullptr) << "the release takes the clip off the source";
        EXPECT_FALSE(handler->soundcheck);
    }
}

TEST_F(WalkingRobot, DraggingWhileFlyingKeepsTheFlyingStateAndPlaysNoFootsteps) {
    drag({0, 1});
    letGo();  // past the silent first drag
    RoboTransformControler_Vorn17::flymode = true;
    drag({0.3f, 1});
    EXPECT_TRUE(anim->getBool("flymode"));
    EXPECT_EQ(footstepPlays(), 0);
    // The 0 was written by the release on foot; a walk write from this drag would leave 1.
    EXPECT_FLOAT_EQ(anim->getFloat("vertical"), 0) << "the stick steers the flight, not the walk";
    letGo();
    EXPECT_TRUE(anim->getBool("flymode"));
}

TEST_F(WalkingRobot, EachFrameTheAnimatorFollowsTheFlightFlag) {
    RoboTransformControler_Vorn17::flymode = true;
    runtime.step();
    EXPECT_TRUE(anim->getBool("flymode"));
    RoboTransformControler_Vorn17::flymode = false;
    runtime.step();
    EXPECT_FALSE(anim->getBool("flymode"));
}

TEST_F(WalkingRobot, ASwitchedOffHandlerHearsNoStick) {
    handler->setEnabled(false);
    drag({0.4f, 0.6f});
    EXPECT_FLOAT_EQ(anim->getFloat("horizontal"), 0);
    handler->setEnabled(true);
    drag({0.4f, 0.6f});
    EXPECT_FLOAT_EQ(anim->getFloat("horizontal"), 0.4f);
}

// One joystick event straight from the package, as it reaches the handler.
struct StickEvent {
    const char* name;
    bool flying;
    const char* stick;
    bool released;
    Vec2 axis;
    // What the animator holds afterwards, starting from horizontal 0.5, vertical 0.5 and the flag
    // opposite to the flight state.
    float horizontal;
    float vertical;
    bool flymode;
};

struct StickEventCase : WalkingRobot, ::testing::WithParamInterface<StickEvent> {};

TEST_P(StickEventCase, WritesTheAnimatorAsTheStickAndTheFlightStateSay) {
    const StickEvent& c = GetParam();
    RoboTransformControler_Vorn17::flymode = c.flying;
    // 0.5 matches no axis value in the table, so a written axis always shows up as a changed
    // number.
    anim->setFloat("horizontal", 0.5f);
    anim->setFloat("vertical", 0.5f);
    anim->setBool("flymode", !c.flying);
    (c.released ? VirtualJoystick::moveEnded() : VirtualJoystick::moved()).emit(c.stick, c.axis);
    // No frame is stepped before these reads, since the per-frame update would set flymode from
    // the flight state and cover what the event did.
    EXPECT_FLOAT_EQ(anim->getFloat("horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(anim->getFloat("vertical"), c.vertical);
    EXPECT_EQ(anim->getBool("flymode"), c.flymode);
}

// In flight, releasing the player's stick leaves flymode at its starting false, while releasing
// the other stick sets it to true. On foot the other stick changes nothing, so flymode keeps its
// starting true.
INSTANTIATE_TEST_SUITE_P(
    Events, StickEventCase,
    ::testing::Values(
        StickEvent{"DragOnFoot", false, "playerjoystick", false, {-0.6f, 0.8f}, -0.6f, 0.8f, false},
        StickEvent{
            "ReleaseOnFootWritesTheReleaseAxis", false, "playerjoystick", true, {0.3f, -0.2f}, 0.3f, -0.2f, false},
        StickEvent{"DragInFlight", true, "playerjoystick", false, {-0.6f, 0.8f}, 0.5f, 0.5f, true},
        StickEvent{"ReleaseInFlightChangesNothing", true, "playerjoystick", true, {0, 0}, 0.5f, 0.5f, false},
        StickEvent{"OtherStickDragOnFoot", false, "camerastick", false, {1, 1}, 0.5f, 0.5f, true},
        StickEvent{"OtherStickDragInFlight", true, "camerastick", false, {1, 1}, 0.5f, 0.5f, false},
        StickEvent{"OtherStickReleaseOnFoot", false, "camerastick", true, {1, 1}, 0.5f, 0.5f, true},
        StickEvent{"OtherStickReleaseInFlightKeepsFlying", true, "camerastick", true, {1, 1}, 0.5f, 0.5f, true}),
    test::caseNames());

TEST_F(WalkingRobot, ASecondStickNeverMovesTheWalk) {
    drag({0.2f, 0.9f});
    letGo();
    // After the first release a new drag of the player's stick would be audible, so zero plays
    // show that the second stick is not taken for it.
    otherStick->hold({-1, -1});
    runtime.step(5);
    otherStick->release();
    runtime.step();
    EXPECT_FLOAT_EQ(anim->getFloat("horizontal"), 0);
    EXPECT_FLOAT_EQ(anim->getFloat("vertical"), 0);
    EXPECT_EQ(footstepPlays(), 0);
}

}  // namespace
