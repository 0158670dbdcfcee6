#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/device/log.h"
#include "engine/ui/slider.h"

namespace eng {
namespace {

struct SliderTest : ::testing::Test {
    Runtime runtime;
    Scene scene{runtime, "Test", 0};
    Slider* slider = scene.createObject("loadingSlider")->addComponent<Slider>();
    std::vector<float> changes;

    SliderTest() {
        slider->onValueChanged.addListener([this](float v) { changes.push_back(v); });
    }
};

TEST_F(SliderTest, ValuesAreClampedIntoTheRangeAndReportedOnlyWhenTheyChange) {
    slider->setValue(0.25f);
    slider->setValue(1.5f);
    EXPECT_EQ(slider->value(), 1.0f);
    slider->setValue(7);  // still 1: no change
    slider->setValue(-3);
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f, 0.0f}));

    slider->setRange(0, 100);
    slider->setValue(40);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    slider->setRange(0, 10);
    EXPECT_EQ(slider->value(), 10.0f) << "a narrower range clamps the value";
    EXPECT_EQ(changes.back(), 10.0f);
}

TEST_F(SliderTest, AddingAFractionOfTheFrameTimeEveryFrameEndsExactlyAtOne) {
    // The loading bar: 0.1 of each 1/60 s frame; the switch waits for the value to be exactly 1.
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    while (slider->value() != 1.0f && frames < 1000) {
        slider->setValue(slider->value() + dt * 0.1f);
        ++frames;
    }
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_NEAR(frames, 600, 2) << "ten seconds of frames";
    for (int i = 0; i < 50; ++i) slider->setValue(slider->value() + dt * 0.1f);
    EXPECT_EQ(slider->value(), 1.0f);
}

TEST_F(SliderTest, AValueThatIsNotANumberIsRefusedWithALogLine) {
    LogCapture log(runtime.log());
    slider->setValue(0.5f);
    slider->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->value(), 0.5f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("loadingSlider"), std::string::npos);
}

}  // namespace
}  // namespace eng
