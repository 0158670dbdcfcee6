/*
 * Moves tagged bodies into a trigger volume carrying MissionFail and judges the outcome by the log
 * alone. A player's entry writes "col" and then either "misionfail", through the dialogs on the
 * object tagged MainCamera, or one error line when that object or its dialogs are absent. Other
 * tags write nothing. SetUp makes only the volume, so each case adds the camera hub it wants and
 * then a visitor.
 */
#include "game/level/mission_fail.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/device/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/level/game_dialogs_vorn17.h"
#include "support/case_names.h"
#include "support/live_scene.h"

namespace {

using Lines = std::vector<std::string>;

// A fail volume 10 units across at the origin, the camera hub with the outcome dialogs, and visitors
// that walk into the volume the way the forms move: by their transforms, a little each frame.
class FailVolume : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &test::liveEmptyScene(runtime);
        log = std::make_unique<eng::LogCapture>(runtime.log());
        volume = scene->createObject("MissionFail");
        volume->addComponent<eng::BoxCollider>(eng::Vec3{10, 10, 10})->setIsTrigger(true);
        volume->addComponent<MissionFail>();
    }

    // Passing false gives an object that has the MainCamera tag but no dialogs, which is a
    // different failure from having no such object at all.
    eng::Object* cameraHub(bool withDialogs) {
        eng::Object* camera = scene->createObject("Main Camera");
        camera->setTag("MainCamera");
        if (withDialogs) camera->addComponent<GameDialogs_Vorn17>();
        return camera;
    }

    // Starts at z = -12, clear of the volume, whose near face is at z = -5. Gravity is off, so a
    // visitor moves only when a case moves it, unless the case turns gravity on.
    eng::Object* visitor(const std::string& tag, bool kinematic = true) {
        eng::Object* o = scene->createObject("visitor");
        o->setTag(tag);
        o->transform().setPosition({0, 0, -12});
        o->addComponent<eng::BoxCollider>(eng::Vec3{1, 2, 1});
        auto* body = o->addComponent<eng::RigidBody>();
        body->setIsKinematic(kinematic);
        body->setUseGravity(false);
        return o;
    }

    // Through the volume and out the other side.
    void walkThrough(eng::Object* o) {
        // Sixty steps of 0.4 cover 24 units, from z = -12 to 12. The visitor is 1 unit deep, so it
        // first overlaps the volume in frame 17, at z = -5.2, and is clear of it from frame 44, at
        // z = 5.6.
        for (int frame = 0; frame < 60; ++frame) {
            o->transform().translate({0, 0, 0.4f});
            runtime.step();
        }
    }

    eng::Runtime runtime;
    // After the runtime, so it lets go of the runtime's log before the log goes.
    std::unique_ptr<eng::LogCapture> log;
    eng::Scene* scene = nullptr;
    eng::Object* volume = nullptr;
};

TEST_F(FailVolume, APlayerWalkingInFailsTheLevelOnceThroughTheCameraHubsDialogs) {
    cameraHub(true);
    walkThrough(visitor("Player"));
    // The player spends many frames inside, so a single pair of lines shows that only the entry
    // counts.
    EXPECT_EQ(log->texts(), (Lines{"col", "misionfail"}));
    for (const eng::LogLine& line : log->lines()) EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
}

TEST_F(FailVolume, APlayerFallingInFailsTheLevel) {
    cameraHub(true);
    eng::Object* player = visitor("Player", false);
    // The body is 2 units tall, so its underside starts at y = 11 and has 6 units to fall to the
    // volume's top at y = 5.
    player->transform().setPosition({0, 12, 0});
    player->getComponent<eng::RigidBody>()->setUseGravity(true);
    runtime.step(90);
    EXPECT_EQ(log->texts(), (Lines{"col", "misionfail"}));
}

struct PasserBy {
    const char* name;
    const char* tag;
};

class FailVolumePasserBy : public FailVolume, public ::testing::WithParamInterface<PasserBy> {};

TEST_P(FailVolumePasserBy, GoesThroughAndNothingHappens) {
    cameraHub(true);
    walkThrough(visitor(GetParam().tag));
    // Not even "col" is written, so the tag is checked before anything is logged. The message is
    // built only on failure, when there is a first line for front() to return.
    EXPECT_TRUE(log->lines().empty()) << log->texts().front();
}

// The last two cases pin down an exact match on "Player": neither another case nor a longer tag
// that begins with it will do.
INSTANTIATE_TEST_SUITE_P(NotThePlayer, FailVolumePasserBy,
                         ::testing::Values(PasserBy{"untagged", "Untagged"}, PasserBy{"traffic car", "TrafficCar"},
                                           PasserBy{"enemy", "Enemy"}, PasserBy{"lower case player", "player"},
                                           PasserBy{"player with a suffix", "Player2"}),
                         test::caseNames());

TEST_F(FailVolume, WithoutTheCameraHubOrItsDialogsThePlayerEnteringIsOneErrorLine) {
    for (const bool hubWithoutDialogs : {false, true}) {
        eng::Object* hub = hubWithoutDialogs ? cameraHub(false) : nullptr;
        // Both rounds share one log, so the first round's lines must go before the second is
        // counted.
        log->clear();
        eng::Object* player = visitor("Player");
        walkThrough(player);
        // Stops the case if the count is wrong, because both lines are read by index below.
        ASSERT_EQ(log->lines().size(), 2u) << hubWithoutDialogs;
        EXPECT_EQ(log->texts()[0], "col");
        EXPECT_EQ(log->lines()[1].level, eng::LogLevel::Error);
        EXPECT_NE(log->texts()[1].find("MainCamera"), std::string::npos) << log->texts()[1];
        // Clears the scene for the next round, and the step afterwards gives the removals a frame
        // to take effect.
        scene->destroy(player);
        if (hub) scene->destroy(hub);
        runtime.step();
    }
}

}  // namespace
