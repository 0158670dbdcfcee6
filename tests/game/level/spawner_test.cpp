/*
 * Runs a Spawner in an otherwise empty live scene and watches, frame by frame, when copies of its
 * template appear, where, and at what size. The rule under test has two conditions: the interval
 * since the last copy has passed, and fewer than ObjectCount active objects tagged "Enemy" are in
 * the scene. The fixture sets a limit of 3 and an interval of 2 s, which single tests change
 * before stepping. Times are read from the game clock, so they do not depend on how fast the tests
 * run.
 */
#include "game/level/spawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "engine/media/mesh.h"
#include "engine/media/renderers.h"
#include "support/live_scene.h"

namespace {

using eng::Vec3;

// A spawner standing at (10, 0, -4), turned, with an "Enemy" template it copies. The headless step
// is 1/60 s, so 60 frames are a second of game time.
class SpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &test::liveEmptyScene(runtime);
        // The template itself must not turn up in copies(), because several tests expect none or
        // an exact number.
        crate = scene->createTemplate("crate");
        crate->setTag("Enemy");
        // A half-size template shows that the scale is replaced: multiplied by 0.5, sizes of 5 to
        // 19 would come out as 2.5 to 9.5.
        crate->transform().setLocalScale({0.5f, 0.5f, 0.5f});
        eng::Object* marker = scene->createObject("spawner");
        // The turn of 70 degrees makes a copy that took over the marker's rotation differ from an
        // unturned one.
        marker->transform().setPositionAndRotation(kSpawnerAt, eng::fromEuler({0, 70, 0}));
        spawner = marker->addComponent<Spawner>();
        spawner->ObjectSpawn = crate;
        spawner->ObjectCount = 3;
        spawner->TimeSpawn = 2;
    }

    // Looks up by name, not tag, so the objects named "enemy" that some tests add are left out
    // although they count towards the limit.
    std::vector<eng::Object*> copies() const { return scene->findAll("crate"); }
    double now() const { return runtime.clock().time(); }
    // Steps until more than `count` copies exist (for at most `seconds`), returning the game time of
    // the frame that made the next one, or a negative number.
    double timeOfCopy(std::size_t count, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            runtime.step();
            if (copies().size() > count) return now();
        }
        // Game time is not negative, so a copy that never came fails the caller's time comparison.
        return -1;
    }

    static constexpr Vec3 kSpawnerAt{10, 0, -4};
    eng::Runtime runtime;
    eng::Scene* scene = nullptr;
    eng::Object* crate = nullptr;
    Spawner* spawner = nullptr;
};

// Three copies need a little over 6 s, so the rest of the 12 s shows that the limit holds.
TEST_F(SpawnerTest, MakesACopyEachIntervalOfGameTimeUpToTheCount) {
    std::vector<double> made;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        const std::size_t before = copies().size();
        runtime.step();
        if (copies().size() != before) made.push_back(now());
    }
    ASSERT_EQ(made.size(), 3u);
    // The time of the last copy is kept as a float, so an interval may come out one frame longer.
    constexpr double kFrame = 1.0 / 60;
    EXPECT_GE(made[0], 2) << "once game time has reached the interval";
    EXPECT_LT(made[0], 2 + kFrame);
    for (std::size_t i = 1; i < made.size(); ++i) {
        // The small tolerance absorbs rounding in the summed clock, not a missing frame.
        EXPECT_GE(made[i] - made[i - 1], 2 - 1e-6) << i;
        EXPECT_LE(made[i] - made[i - 1], 2 + kFrame + 1e-6) << i;
    }
    EXPECT_FLOAT_EQ(spawner->timeSpawnTemp, static_cast<float>(made[2])) << "the game time of its frame";
}

// Plain objects with the tag fill the limit of 3 from the start, so five intervals go by without a
// copy.
TEST_F(SpawnerTest, EveryEnemyInTheSceneCountsNotOnlyItsOwnCopies) {
    std::vector<eng::Object*> enemies;
    for (int i = 0; i < 3; ++i) {
        enemies.push_back(scene->createObject("enemy"));
        enemies.back()->setTag("Enemy");
    }
    runtime.step(60 * 10);
    EXPECT_TRUE(copies().empty()) << "three enemies already";

    // One gone, with the interval long passed: the next copy comes in the next frame.
    scene->destroy(enemies[0]);
    // The first step removes the destroyed object at its end, and only the second one sees two
    // enemies and makes the copy.
    runtime.step();
    runtime.step();
    EXPECT_EQ(copies().size(), 1u);
    runtime.step(60 * 10);
    EXPECT_EQ(copies().size(), 1u) << "three again";
}

TEST_F(SpawnerTest, CreatesTheNextOneAsSoonAsFewerRemainAndTheIntervalHasPassed) {
    runtime.step(60 * 12);
    ASSERT_EQ(copies().size(), 3u);
    // Interval passed long ago: a copy in the first frame after one goes (destroys are at frame end).
    scene->destroy(copies()[0]);
    runtime.step();
    const double goneAt = now();
    // Two copies are left, so this waits for the third to be back, which must take a single frame.
    const double fourthAt = timeOfCopy(2, 1);
    EXPECT_NEAR(fourthAt, goneAt + 1.0 / 60, 1e-6);

    // Gone straight after a copy: the next waits out the interval since that copy.
    scene->destroy(copies()[0]);
    runtime.step();
    // Confirms that the step which removed the copy did not already make a new one, as only one
    // frame has passed since the last.
    ASSERT_EQ(copies().size(), 2u);
    const double fifthAt = timeOfCopy(2, 3);
    EXPECT_GE(fifthAt, fourthAt + 2 - 1e-6);
    EXPECT_LE(fifthAt, fourthAt + 2 + 1.0 / 60 + 1e-6);
}

// With a limit of 1, the hidden enemy would block every copy if it counted.
TEST_F(SpawnerTest, HiddenEnemiesDoNotCount) {
    spawner->ObjectCount = 1;
    eng::Object* hidden = scene->createObject("enemy");
    hidden->setTag("Enemy");
    hidden->setActive(false);
    runtime.step(60 * 3);
    EXPECT_EQ(copies().size(), 1u);
}

TEST_F(SpawnerTest, WithoutATemplateNothingIsMade) {
    spawner->ObjectSpawn = nullptr;
    const std::size_t objects = scene->objectCount();
    runtime.step(60 * 30);
    EXPECT_EQ(scene->objectCount(), objects);
    // The time of the last copy must stay untouched as well, since nothing was made in fifteen
    // intervals.
    EXPECT_FLOAT_EQ(spawner->timeSpawnTemp, 0);
}

// The interval is measured from game time zero, not from the moment the spawner becomes active. At
// 5 s the 2 s are long over, so the first active frame makes a copy.
TEST_F(SpawnerTest, ASceneLoadedLateGetsItsFirstCopyInItsFirstFrame) {
    spawner->object().setActive(false);
    runtime.step(60 * 5);
    spawner->object().setActive(true);
    runtime.step();
    EXPECT_EQ(copies().size(), 1u);
}

TEST_F(SpawnerTest, WithRadiusZeroEveryCopyComesStraightAboveUnturnedAtASizeFrom5To19) {
    // Far above the 300 frames stepped, so the limit never stops a copy.
    spawner->ObjectCount = 1000;
    spawner->TimeSpawn = 0;  // a copy every frame
    runtime.step(300);
    ASSERT_EQ(copies().size(), 300u);
    std::set<float> sizes;
    for (eng::Object* copy : copies()) {
        EXPECT_EQ(copy->transform().position(), (kSpawnerAt + Vec3{0, 20, 0}));
        EXPECT_TRUE(eng::approximately(copy->transform().rotation(), eng::Quat::identity()));
        EXPECT_EQ(copy->tag(), "Enemy");
        const Vec3 scale = copy->transform().localScale();
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.x, scale.z);
        EXPECT_EQ(scale.x, std::round(scale.x));
        sizes.insert(scale.x);
    }
    EXPECT_EQ(*sizes.begin(), 5);
    EXPECT_EQ(*sizes.rbegin(), 19);
    // 5 to 19 are 15 whole sizes. If they are drawn evenly, 300 copies miss a given one with a
    // chance of about one in a billion, so the exact count is a steady check.
    EXPECT_EQ(sizes.size(), 15u);
}

TEST_F(SpawnerTest, CopiesSpreadOverWholeUnitsFromMinusRadiusUpToButNotIncludingRadius) {
    spawner->Radiun = 2;
    spawner->ObjectCount = 1000;
    spawner->TimeSpawn = 0;
    runtime.step(300);
    std::set<float> xs, zs;
    for (eng::Object* copy : copies()) {
        // The spawner stands on whole coordinates, so the offsets are exact floats and can be
        // compared in a set.
        const Vec3 offset = copy->transform().position() - kSpawnerAt;
        EXPECT_EQ(offset.y, 20);
        xs.insert(offset.x);
        zs.insert(offset.z);
    }
    // Radius 2 gives four values per axis; 2 itself must never appear.
    EXPECT_EQ(xs, (std::set<float>{-2, -1, 0, 1}));
    EXPECT_EQ(zs, (std::set<float>{-2, -1, 0, 1}));
}

TEST_F(SpawnerTest, ItsOwnMarkerIsSwitchedOffAndNothingElse) {
    for (const bool sprite : {false, true}) {
        eng::Object* marker = scene->createObject("marker");
        eng::Component* look = nullptr;
        if (sprite) {
            look = marker->addComponent<eng::SpriteRenderer>();
        } else {
            marker->addComponent<eng::MeshFilter>()->mesh = eng::Mesh::primitive(eng::MeshShape::Box);
            look = marker->addComponent<eng::MeshRenderer>();
        }
        eng::Object* child = scene->createObject("child", marker);
        auto* childLook = child->addComponent<eng::MeshRenderer>();
        // Added last, so the renderer is already there to be found. No frame is stepped, so the
        // switch-off has to happen while the component is being added.
        marker->addComponent<Spawner>();
        EXPECT_FALSE(look->enabled()) << sprite;
        EXPECT_TRUE(childLook->enabled()) << sprite;
    }
}

}  // namespace
