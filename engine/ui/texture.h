#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

/// A picture in memory: width x height pixels of 8-bit RGBA (straight alpha).
///
/// Rows are kept bottom row first, so pixel (0, 0) is the bottom-left corner: the same y-up
/// convention as sprite rectangles and the canvas, and the row order the renderer uploads.
class Texture {
public:
    using Rgba = std::array<std::uint8_t, 4>;
    /// Larger pictures are refused: no renderer we run on takes textures wider or taller than this,
    /// and a small compressed file must not make us allocate gigabytes.
    static constexpr int kMaxSide = 16384;

    /// A blank texture (every pixel transparent black), as made before a download fills it.
    Texture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    /// width * height * 4 bytes, rows bottom first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// The pixel at column x, row y counted from the bottom. Both must be inside the texture.
    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba rgba);

    /// Decodes a PNG or JPEG file's bytes into this texture, which takes the picture's own size.
    /// Called with downloaded or cached bytes. Returns false, leaving the texture as it was, for bytes
    /// that are not a picture (or one larger than kMaxSide); `lastError()` then says why.
    bool loadImage(std::span<const std::uint8_t> bytes);
    /// Why the last failed `loadImage` failed, for the caller's log line.
    const std::string& lastError() const { return lastError_; }

private:
    std::size_t offset(int x, int y) const;

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::string lastError_;
};

}  // namespace eng
