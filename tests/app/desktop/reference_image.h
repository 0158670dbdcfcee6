#pragma once

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop/offscreen_target.h"

namespace test {

/// Where the committed pictures of what the player should see live.
inline std::filesystem::path referenceFolder() { return std::filesystem::path(__FILE__).parent_path() / "reference"; }

/// Checks a rendered frame (RGBA, bottom row first) against reference/NAME.png. The software renderer
/// draws the same pixels every run on one machine; across machines a few edge pixels may differ, so
/// the frame passes when at most `tolerance` of its pixels differ by more than 8 levels in a channel.
///
/// With VORN17_UPDATE_REFERENCES=1 in the environment the frame is written as the new reference
/// instead (look at it before committing). A failing frame is written beside the build as
/// NAME.actual.png for a look.
inline void expectMatchesReference(const std::vector<std::uint8_t>& frame, int width, int height,
                                   const std::string& name, double tolerance = 0.002) {
    const std::filesystem::path reference = referenceFolder() / (name + ".png");
    if (const char* update = std::getenv("VORN17_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        ASSERT_EQ(app::writePng(reference, width, height, frame), "");
        GTEST_SKIP() << "wrote " << reference;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* expected = stbi_load(reference.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(expected, nullptr) << "no reference picture " << reference
                                 << " (make it with VORN17_UPDATE_REFERENCES=1)";
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    std::size_t differing = 0;
    const auto row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // The reference's rows run top first, the frame's bottom first.
        const std::uint8_t* want = expected + row * static_cast<std::size_t>(y);
        const std::uint8_t* got = frame.data() + row * static_cast<std::size_t>(height - 1 - y);
        for (std::size_t x = 0; x < row; x += 4) {
            bool differs = false;
            for (std::size_t c = 0; c < 3; ++c) differs = differs || std::abs(int(want[x + c]) - int(got[x + c])) > 8;
            differing += differs ? 1 : 0;
        }
    }
    stbi_image_free(expected);
    const double share = static_cast<double>(differing) / (static_cast<double>(width) * height);
    if (share > tolerance) {
        const std::filesystem::path actual = std::filesystem::current_path() / (name + ".actual.png");
        app::writePng(actual, width, height, frame);
        ADD_FAILURE() << share * 100 << "% of the pixels differ from " << reference << "; this run's frame is "
                      << actual;
    }
}

/// As above, for a frame written as a PNG file (the driver's `shot`).
inline void expectPngMatchesReference(const std::filesystem::path& png, const std::string& name) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "no picture at " << png;
    const auto row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> frame(row * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels + row * static_cast<std::size_t>(y), row,
                    frame.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(h - 1 - y)));
    stbi_image_free(pixels);
    expectMatchesReference(frame, w, h, name);
}

}  // namespace test
