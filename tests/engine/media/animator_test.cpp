#include <gtest/gtest.h>

#include "engine/media/animator.h"
#include "media_fixture.h"

namespace eng {
namespace {

using Journal = std::vector<std::string>;

struct AnimatorTest : test::MediaFixture {
    Animator* anim = scene().createObject("robot")->addComponent<Animator>();
};

TEST_F(AnimatorTest, ChangesAreReportedAndValuesSetAgainAreNot) {
    anim->setBool("flymode", false);  // never set reads false: no change
    anim->setBool("flymode", true);
    anim->setBool("flymode", true);
    anim->setFloat("horizontal", 0.5f);
    anim->setFloat("horizontal", 0.5f);
    anim->setFloat("vertical", -1);
    anim->setInteger("weapon", 3);
    EXPECT_EQ(take(), (Journal{"robot.flymode=1", "robot.horizontal=0.5", "robot.vertical=-1", "robot.weapon=3"}));
    EXPECT_TRUE(anim->getBool("flymode"));
    EXPECT_FLOAT_EQ(anim->getFloat("horizontal"), 0.5f);
    EXPECT_EQ(anim->getInteger("weapon"), 3);
    EXPECT_FALSE(anim->getBool("start")) << "never set";
    EXPECT_EQ(anim->getFloat("speed"), 0.0f);
}

TEST_F(AnimatorTest, EveryFiringOfATriggerIsReportedAndItStaysSetUntilReset) {
    anim->setTrigger("fireplay");
    anim->setTrigger("fireplay");
    EXPECT_TRUE(anim->isTriggerSet("fireplay"));
    anim->resetTrigger("fireplay");
    anim->resetTrigger("fireplay");
    EXPECT_FALSE(anim->isTriggerSet("fireplay"));
    EXPECT_EQ(take(), (Journal{"robot.fireplay=1", "robot.fireplay=1", "robot.fireplay=0"}));
}

TEST_F(AnimatorTest, UsingAParameterAsAnotherKindIsRefusedWithALogLineAndChangesNothing) {
    anim->setBool("start", true);
    take();
    anim->setFloat("start", 2);
    EXPECT_EQ(anim->getInteger("start"), 0);
    EXPECT_TRUE(anim->getBool("start"));
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"Animator on 'robot': parameter 'start' is a bool, refused as float",
                                        "Animator on 'robot': parameter 'start' is a bool, refused as int"}));
}

}  // namespace
}  // namespace eng
