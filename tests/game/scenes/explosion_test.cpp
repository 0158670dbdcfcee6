/*
 * Builds the car explosion's template in an otherwise empty scene and follows copies of it from
 * the bang to their removal. The template itself must stay silent and out of the scene's lookups;
 * instantiating it starts the sound, the swelling and the fading. The fixture notes each sound as
 * it starts, while size and opacity are read straight from the copies between steps. Time moves
 * only when a test steps the runtime, at 60 steps a second.
 */
#include "game/scenes/explosion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/media/media_events.h"
#include "engine/media/renderers.h"
#include "support/live_scene.h"

namespace {

using eng::Object;

struct ExplosionTest : ::testing::Test {
    std::vector<std::string> played;  // before the runtime: its teardown still reports
    eng::Connection heard;
    eng::Runtime runtime;
    eng::Scene* scene = nullptr;
    Object* original = nullptr;

    // Listening starts before the template is built, so a sound made by the template itself would
    // be noted as well.
    void SetUp() override {
        heard = runtime.services().emplace<eng::MediaEvents>().audio.connect([this](const eng::AudioEvent& e) {
            if (e.kind == eng::AudioEventKind::Play) played.push_back(e.object + ":" + e.clip);
        });
        scene = &test::liveEmptyScene(runtime, "Street");
        original = game::buildExplosionTemplate(
            *scene, std::make_shared<eng::AudioClip>(eng::AudioClip{"explosion", 2.0f, "sounds/explosion.wav"}));
    }
    // Opacity is the alpha of the material on the "fireball" child, so the template must keep a
    // child of that name.
    float fireballOpacity(const Object& burst) const {
        return burst.findChild("fireball")->getComponent<eng::MeshRenderer>()->material.color.a;
    }
};

TEST_F(ExplosionTest, ATemplateIsQuietAndStillUntilItIsCopied) {
    runtime.step(30);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(scene->find("CarExplosion"), nullptr);
}

TEST_F(ExplosionTest, ACopyBangsSwellsAndFadesThenRemovesItself) {
    Object* burst = scene->instantiate(*original, {5, 0, 5}, eng::Quat::identity());
    // Checked before any step: the sound starts within the instantiate call itself.
    EXPECT_EQ(played, (std::vector<std::string>{"CarExplosion:explosion"}));
    const float opacityAtFirst = fireballOpacity(*burst);
    const float sizeAtFirst = burst->transform().localScale().x;
    runtime.step(30);
    ASSERT_EQ(scene->find("CarExplosion"), burst);
    EXPECT_GT(burst->transform().localScale().x, sizeAtFirst * 2) << "half a second in, it has swollen";
    EXPECT_LT(fireballOpacity(*burst), opacityAtFirst);
    EXPECT_GT(fireballOpacity(*burst), 0.2f) << "and still shows";
    // Read while the copy still exists, because the run below ends with its removal.
    const float lifetime = burst->getComponent<game::ExplosionBurst>()->lifetime;
    // Runs the rest of the lifetime and one step more, as 30 steps have already passed. A lifetime
    // of 1.5 s would give 90 - 30 + 1 = 61 steps.
    runtime.step(static_cast<int>(lifetime * 60) - 30 + 1);
    EXPECT_EQ(scene->find("CarExplosion"), nullptr);
}

// When compared, the first copy is 41 steps old and the second only one. The difference in opacity
// also shows that copies do not share one material colour, or both would fade together.
TEST_F(ExplosionTest, EveryCopyBurstsOnItsOwnClock) {
    Object* first = scene->instantiate(*original, {}, eng::Quat::identity());
    runtime.step(40);
    Object* second = scene->instantiate(*original, {10, 0, 0}, eng::Quat::identity());
    runtime.step(1);
    EXPECT_GT(first->transform().localScale().x, second->transform().localScale().x);
    EXPECT_GT(fireballOpacity(*second), fireballOpacity(*first));
    EXPECT_EQ(played.size(), 2u);
}

}  // namespace
