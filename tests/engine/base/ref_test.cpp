#include "engine/base/ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace eng {
namespace {

// The smallest trackable things: one that ends when its owner says so, and one derived from it.
struct Thing : eng::Trackable {
    int value = 0;
    void end() { endLife(); }
};
struct Special : Thing {};

TEST(RefTest, ReadsItsTargetWhileItLivesAndAbsentOnceItIsGoneWhateverWasCopiedOrMoved) {
    auto thing = std::make_unique<Thing>();
    eng::Ref<Thing> ref = thing.get();
    eng::Ref<Thing> copy = ref;
    eng::Ref<Thing> moved = eng::Ref<Thing>(ref);
    std::vector<eng::Ref<Thing>> many(3, ref);
    EXPECT_EQ(ref.get(), thing.get());
    EXPECT_EQ(ref->value, 0);
    EXPECT_TRUE(copy == thing.get() && moved == thing.get());

    thing.reset();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(moved == nullptr);
    for (const auto& r : many) EXPECT_EQ(r, nullptr);
}

TEST(RefTest, EndingALifeBeforeTheDestructorTurnsReferencesAbsentAndNewOnesStartAbsent) {
    Thing thing;
    const eng::Ref<Thing> before = &thing;
    thing.end();
    EXPECT_EQ(before, nullptr);
    const eng::Ref<Thing> after = &thing;
    EXPECT_EQ(after, nullptr) << "a reference to something being torn down must not look alive";
    thing.end();  // a second end changes nothing
    EXPECT_EQ(before, nullptr);
}

TEST(RefTest, AssignsFromPointersReferencesAndNullAndConvertsToABaseReference) {
    Special a, b;
    eng::Ref<Special> special = &a;
    eng::Ref<Thing> base = special;
    EXPECT_EQ(base, &a);
    base = &b;
    EXPECT_EQ(base, &b);
    base = nullptr;
    EXPECT_EQ(base, nullptr);
    base = special;
    special.reset();
    EXPECT_EQ(special, nullptr);
    EXPECT_EQ(base, &a) << "resetting one reference leaves the others";
    a.end();
    EXPECT_EQ(base, nullptr);
    const eng::Ref<Thing> fromAbsent = eng::Ref<Special>(&a);
    EXPECT_EQ(fromAbsent, nullptr);
}

TEST(RefTest, AThingNobodyRefersToAndAReferenceThatOutlivesItLeaveNothingBehind) {
    // Under the address sanitizer a lost or twice-freed life line shows here.
    { Thing alone; }
    eng::Ref<Thing> outliving;
    {
        Thing brief;
        outliving = &brief;
        eng::Ref<Thing> second = outliving;
    }
    EXPECT_EQ(outliving, nullptr);
    Thing copyOfLive;
    eng::Ref<Thing> toOriginal = &copyOfLive;
    {
        Thing copy = copyOfLive;  // a copy is a thing of its own
        eng::Ref<Thing> toCopy = &copy;
    }
    EXPECT_EQ(toOriginal, &copyOfLive);
}

using RefDeathTest = ::testing::Test;

TEST_F(RefDeathTest, ReachingThroughAnAbsentReferenceEndsTheProgramWithAHint) {
    eng::Ref<Thing> ref;
    {
        Thing thing;
        ref = &thing;
    }
    EXPECT_DEATH((void)ref->value, "a reference to a destroyed or missing object was used");
    EXPECT_DEATH((void)*eng::Ref<Thing>(), "destroyed or missing");
}

}  // namespace
}  // namespace eng
