#include "engine/ui/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace eng {
namespace {

// The decoder's own reason, which it does not always give.
std::string decoderReason() {
    const char* reason = stbi_failure_reason();
    return reason && *reason ? std::string("undecodable picture: ") + reason : "undecodable picture";
}

// The decoder also reads formats we do not ship (TGA has no signature at all, so stray bytes can pass
// for one); pictures are PNG or JPEG, and anything else is refused by its first bytes.
bool isPngOrJpeg(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::uint8_t kJpeg[] = {0xff, 0xd8, 0xff};
    auto startsWith = [&](std::span<const std::uint8_t> magic) {
        return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
    };
    return startsWith(kPng) || startsWith(kJpeg);
}

}  // namespace

Texture::Texture(int width, int height) : width_(width), height_(height) {
    assert(width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
           "a texture's size is 0..kMaxSide on each side");
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

std::size_t Texture::offset(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_ && "pixel outside the texture");
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
}

Texture::Rgba Texture::pixel(int x, int y) const {
    const std::size_t at = offset(x, y);
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

void Texture::setPixel(int x, int y, Rgba rgba) { std::memcpy(&pixels_[offset(x, y)], rgba.data(), rgba.size()); }

bool Texture::loadImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        lastError_ = bytes.empty() ? "no bytes" : "file too large";
        return false;
    }
    if (!isPngOrJpeg(bytes)) {
        lastError_ = "not a PNG or JPEG file";
        return false;
    }
    const auto length = static_cast<int>(bytes.size());
    int w = 0;
    int h = 0;
    int channels = 0;
    // Read the header first so an oversized picture is refused before anything is allocated for it.
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        lastError_ = decoderReason();
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        lastError_ = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is too large";
        return false;
    }
    std::unique_ptr<stbi_uc, void (*)(void*)> decoded(stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4),
                                                      stbi_image_free);
    if (!decoded) {
        lastError_ = decoderReason();
        return false;
    }
    // Files store the top row first; we keep the bottom row first (see the class comment).
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> flipped(rowBytes * static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row)
        std::memcpy(&flipped[static_cast<std::size_t>(h - 1 - row) * rowBytes],
                    decoded.get() + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    width_ = w;
    height_ = h;
    pixels_ = std::move(flipped);
    lastError_.clear();
    return true;
}

}  // namespace eng
