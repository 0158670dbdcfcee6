// The enemy's supply drop on the city's plaza.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/media/renderers.h"
#include "engine/physics/rigid_body.h"
#include "game/level/spawner.h"
#include "gameplay_scene_fixture.h"

namespace {

using eng::Vec3;
using test::GamePlayScene;
using CrateDrop = GamePlayScene;

// Finds the spawner by its object's name and follows the result unchecked, so the scene must be
// loaded first.
Spawner* dropOf(eng::Scene& scene) { return scene.find("Spawner (crate drop)")->getComponent<Spawner>(); }

// Checks the drop's place and settings: three crates at most, one every 20 seconds, up to 6 from
// the middle.
TEST_F(CrateDrop, StandsInTheMiddleOfAPlazaWithoutBuildingsAndItsMarkerHidden) {
    load();
    eng::Object* plaza = find("plaza");
    ASSERT_NE(plaza, nullptr);
    // The plaza is a child of its block, so buildings on the same block would be its siblings.
    eng::Object* block = plaza->parent();
    for (std::size_t i = 0; i < block->childCount(); ++i) EXPECT_NE(block->child(i)->name(), "building");

    eng::Object* drop = find("Spawner (crate drop)");
    ASSERT_NE(drop, nullptr);
    const Vec3 middle = plaza->transform().position();
    // Only x and z are compared; the height of the drop is left open.
    EXPECT_NEAR(drop->transform().position().x, middle.x, 1e-3f);
    EXPECT_NEAR(drop->transform().position().z, middle.z, 1e-3f);
    EXPECT_FALSE(drop->getComponent<eng::MeshRenderer>()->enabled()) << "the marker is for the level designer";
    EXPECT_TRUE(find("dropzone")->getComponent<eng::MeshRenderer>()->enabled()) << "the painted ring shows";

    Spawner* spawner = dropOf(*scene);
    ASSERT_NE(spawner->ObjectSpawn, nullptr);
    EXPECT_TRUE(spawner->ObjectSpawn->isTemplate()) << "the original is never in play";
    EXPECT_EQ(spawner->ObjectSpawn->tag(), "Enemy");
    EXPECT_FLOAT_EQ(spawner->ObjectCount, 3);
    EXPECT_FLOAT_EQ(spawner->TimeSpawn, 20);
    EXPECT_EQ(spawner->Radiun, 6);
    EXPECT_TRUE(scene->findGameObjectsWithTag("Enemy").empty());
}

// Nothing may fall in the first 19 seconds. At 24 seconds the crate due at 20 has had time to
// land, and the next one is not due until 40, so exactly one is expected.
TEST_F(CrateDrop, TheFirstCrateFallsOntoThePlazaTwentySecondsIn) {
    load();
    runtime->step(60 * 19);
    EXPECT_TRUE(scene->findGameObjectsWithTag("Enemy").empty());
    runtime->step(60 * 5);
    const std::vector<eng::Object*> crates = scene->findGameObjectsWithTag("Enemy");
    ASSERT_EQ(crates.size(), 1u);
    eng::Object* crate = crates[0];
    const float size = crate->transform().localScale().x;
    EXPECT_GE(size, 5);
    EXPECT_LE(size, 19);
    const Vec3 drop = find("Spawner (crate drop)")->transform().position();
    const Vec3 at = crate->transform().position();
    // The spawn range of 6 is widened by a fifth of the crate's size for the shift as it lands: a
    // crate of size 10 may lie up to 8 from the middle on each axis.
    EXPECT_LE(std::abs(at.x - drop.x), 6 + size * 0.2f) << "within the drop's square";
    EXPECT_LE(std::abs(at.z - drop.z), 6 + size * 0.2f);
    EXPECT_NEAR(at.y, 0, 0.3f) << "landed, on the ground under the paving";
    EXPECT_LT(eng::length(crate->getComponent<eng::RigidBody>()->velocity()), 0.5f) << "and come to rest";
}

// At one crate a second, eight seconds would be enough for more than three, so a count of 3 shows
// the limit at work.
TEST_F(CrateDrop, KeepsThreeCratesOnThePlaza) {
    load();
    // Shortened after loading. The spawner has to go by the new value, as with the 20 seconds set
    // before no crate would fall within this test.
    dropOf(*scene)->TimeSpawn = 1;
    runtime->step(60 * 8);
    EXPECT_EQ(scene->findGameObjectsWithTag("Enemy").size(), 3u);
    scene->destroy(scene->findGameObjectsWithTag("Enemy")[0]);
    // Two seconds leave room for one full interval after the loss, and the count must not pass 3
    // again.
    runtime->step(60 * 2);
    EXPECT_EQ(scene->findGameObjectsWithTag("Enemy").size(), 3u) << "one gone, one more dropped";
}

}  // namespace
