#include <gtest/gtest.h>

#include "engine/media/camera.h"
#include "media_fixture.h"

namespace eng {
namespace {

struct CameraTest : test::MediaFixture {
    Camera* camera(const char* name, const char* tag) {
        Object* o = scene().createObject(name);
        o->setTag(tag);
        return o->addComponent<Camera>();
    }
};

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(scene()), nullptr);
    camera("minimap", "Untagged");
    Camera* switchedOff = camera("Main Camera", "MainCamera");
    Camera* second = camera("Second Camera", "MainCamera");
    EXPECT_EQ(Camera::main(scene()), switchedOff);
    switchedOff->setEnabled(false);
    EXPECT_EQ(Camera::main(scene()), second);
    second->object().setActive(false);
    EXPECT_EQ(Camera::main(scene()), nullptr);
}

}  // namespace
}  // namespace eng
