#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop/gl_objects.h"

namespace app {

/// A framebuffer of its own (colour and depth) to draw a frame into and read it back: screenshots of
/// a fixed size, whatever the window is.
class OffscreenTarget {
public:
    /// Throws std::runtime_error when the context cannot make it.
    OffscreenTarget(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Draws from now on go here, until another framebuffer is bound.
    void bind() const;
    /// The pixels drawn, RGBA, bottom row first.
    std::vector<std::uint8_t> read() const;

private:
    int width_, height_;
    GlFramebuffer framebuffer_;
    GlRenderbuffer color_;
    GlRenderbuffer depth_;
};

/// The pixels of the bound framebuffer's `width` x `height` area, RGBA, bottom row first.
std::vector<std::uint8_t> readFramebuffer(int width, int height);

/// Writes RGBA pixels (bottom row first, as GL reads them) as a PNG file. Returns why it could not, or
/// an empty string when it did.
std::string writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace app
