/*
 * Checks that one push handler serves the whole run although each scene's builder asks for it. The
 * fixture registers two scenes that both call addMessaging and loads the first; the tests then
 * switch scenes and compare handler pointers, log lines, events and opened links.
 */
#include "game/scenes/messaging_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/messaging/messaging_initial.h"
#include "support/messaging_world.h"

namespace {

using ::testing::ElementsAre;

// Two screens that each ask for the run's push handler, as every scene builder of the game does.
struct TwoScreens : ::testing::Test, test::MessagingWorld {
    TwoScreens() {
        for (const char* name : {"Menu", "Level"})
            runtime->scenes().addScene(name, [](eng::Scene& s) {
                game::addMessaging(s);
                s.createObject("screen");
            });
        runtime->scenes().loadScene("Menu");
        step(3);
    }

    // Gathers every handler in the active scene instead of stopping at the first, so a duplicate
    // shows up as well as a loss.
    std::vector<MessagingInitial*> handlers() const {
        std::vector<MessagingInitial*> found;
        runtime->activeScene()->forEachObject([&](eng::Object& o) {
            if (auto* handler = o.getComponent<MessagingInitial>()) found.push_back(handler);
        });
        return found;
    }
};

TEST_F(TwoScreens, OneHandlerLivesThroughEverySceneChangeAndIsCheckedOnce) {
    const std::vector<MessagingInitial*> first = handlers();
    ASSERT_EQ(first.size(), 1u);
    for (const char* next : {"Level", "Menu", "Level"}) {
        runtime->scenes().loadScene(next);
        step(3);
        // Comparing with the pointers taken at the start asks for the same instance in each scene,
        // not merely for one handler.
        EXPECT_EQ(handlers(), first) << "in " << next;
    }
    EXPECT_EQ(count("Messaging: the messaging service is ready; listening for push messages"), 1);
    EXPECT_EQ(count("Received Registration Token: " + messaging->token()), 1);
}

TEST_F(TwoScreens, AMessageArrivingAsTheSceneChangesIsHandledOnce) {
    // No step is taken between the delivery and the scene load, so handling the message and
    // changing the scene fall together. ElementsAre then fails on a repeated event or link as well
    // as on a missing one.
    messaging->deliver({"news", {{"link", "https://127.0.0.1/event"}}, true});
    runtime->scenes().loadScene("Level");
    step(5);
    EXPECT_THAT(events(), ElementsAre("Open_Notification_Opened", "Open_Click"));
    EXPECT_THAT(links, ElementsAre("https://127.0.0.1/event"));
}

}  // namespace
