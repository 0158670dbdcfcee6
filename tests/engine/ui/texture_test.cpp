#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"

namespace eng {
namespace {

using Bytes = std::vector<std::uint8_t>;

void append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Pictures as files store them: top row first, RGBA.
Bytes png(int w, int h, const Bytes& rgbaTopFirst) {
    Bytes out;
    stbi_write_png_to_func(append, &out, w, h, 4, rgbaTopFirst.data(), w * 4);
    return out;
}

Bytes solidJpeg(int w, int h, Texture::Rgba colour) {
    Bytes rgb;
    for (int i = 0; i < w * h; ++i) rgb.insert(rgb.end(), colour.begin(), colour.begin() + 3);
    Bytes out;
    stbi_write_jpg_to_func(append, &out, w, h, 3, rgb.data(), 95);
    return out;
}

// The start of a PNG whose header claims a size; enough for the size to be read, nothing to decode.
Bytes oversizedPngHeader(std::uint32_t w, std::uint32_t h) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
    out.insert(out.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // 8-bit RGBA, then a CRC nobody checks
    return out;
}

constexpr Texture::Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 128}, kWhite{255, 255, 255, 0};

TEST(TextureTest, DecodesAPngAtItsOwnSizeWithTheBottomRowFirst) {
    // 2 x 2, top row red then green, bottom row blue (half transparent) then white (clear).
    const Bytes file = png(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 255, 255, 255, 0});
    Texture texture(512, 512);  // the placeholder a download starts with
    ASSERT_TRUE(texture.loadImage(file)) << texture.lastError();
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.pixels().size(), 16u);
    EXPECT_EQ(texture.pixel(0, 0), kBlue);
    EXPECT_EQ(texture.pixel(1, 0), kWhite);
    EXPECT_EQ(texture.pixel(0, 1), kRed);
    EXPECT_EQ(texture.pixel(1, 1), kGreen);
}

TEST(TextureTest, DecodesAJpegAtItsOwnSizeAsOpaquePixels) {
    Texture texture(512, 512);
    ASSERT_TRUE(texture.loadImage(solidJpeg(24, 16, {200, 40, 90, 255}))) << texture.lastError();
    EXPECT_EQ(texture.width(), 24);
    EXPECT_EQ(texture.height(), 16);
    for (auto [x, y] : {std::pair{0, 0}, {23, 15}, {11, 7}}) {
        const Texture::Rgba p = texture.pixel(x, y);
        EXPECT_NEAR(p[0], 200, 4);
        EXPECT_NEAR(p[1], 40, 4);
        EXPECT_NEAR(p[2], 90, 4);
        EXPECT_EQ(p[3], 255);
    }
}

TEST(TextureTest, RefusesBytesThatAreNotAPictureAndKeepsWhatItHad) {
    Texture texture(2, 2);
    ASSERT_TRUE(texture.loadImage(png(2, 2, Bytes(16, 7))));
    const Bytes before = texture.pixels();

    const Bytes wholePng = png(4, 4, Bytes(64, 9));
    const std::string_view page = "<html>site-info</html>";
    // A whole 2 x 2 TGA: the decoder reads it, but TGA has no signature, so stray bytes pass for one.
    const Bytes tga{0, 0, 2, 0, 0, 0, 0, 0, 0, 0,  0,  0, 2, 0, 2, 0, 24, 0,  // header: truecolour 2 x 2
                    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<Bytes> junk{
        {},
        Bytes(page.begin(), page.end()),
        Bytes(wholePng.begin(), wholePng.begin() + 30),  // a download cut short
        Bytes{0xff, 0xd8, 0xff, 0xe0, 0, 0x10},          // a JPEG header and nothing else
        tga,
        oversizedPngHeader(Texture::kMaxSide + 1, 1),
    };
    for (const Bytes& bytes : junk) {
        EXPECT_FALSE(texture.loadImage(bytes)) << bytes.size() << " bytes";
        EXPECT_FALSE(texture.lastError().empty()) << bytes.size() << " bytes";
        EXPECT_EQ(texture.width(), 2);
        EXPECT_EQ(texture.pixels(), before);
    }
    EXPECT_NE(texture.lastError().find("too large"), std::string::npos) << "refused by its header, unread";
}

TEST(SpriteTest, IsMadeFromAWholeTextureOrAPartOfItAndRefusesRectanglesOutsideIt) {
    auto texture = std::make_shared<Texture>(256, 128);
    const auto whole = Sprite::create(texture, {0, 0, 256, 128}, {0.5f, 0.5f}, 128);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->texture(), texture);
    EXPECT_EQ(whole->rect(), (Rect{0, 0, 256, 128}));
    EXPECT_EQ(whole->pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(whole->worldSize(), (Vec2{2, 1}));
    EXPECT_NE(Sprite::create(texture, {128, 64, 128, 64}, {0, 0}, 100), nullptr);

    EXPECT_EQ(Sprite::create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, 128), nullptr);
    EXPECT_EQ(Sprite::create(texture, {0, 0, 257, 128}, {0.5f, 0.5f}, 128), nullptr);
    EXPECT_EQ(Sprite::create(texture, {-1, 0, 10, 10}, {0.5f, 0.5f}, 128), nullptr);
    EXPECT_EQ(Sprite::create(texture, {10, 10, 0, 10}, {0.5f, 0.5f}, 128), nullptr);
    EXPECT_EQ(Sprite::create(texture, {0, 0, 10, 10}, {0.5f, 0.5f}, 0), nullptr);
}

}  // namespace
}  // namespace eng
