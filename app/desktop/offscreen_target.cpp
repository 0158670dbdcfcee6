#include "app/desktop/offscreen_target.h"

#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>

namespace app {

OffscreenTarget::OffscreenTarget(int width, int height)
    : width_(width),
      height_(height),
      framebuffer_(gl::genFramebuffer()),
      color_(gl::genRenderbuffer()),
      depth_(gl::genRenderbuffer()) {
    glBindRenderbuffer(GL_RENDERBUFFER, color_.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("an offscreen framebuffer of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " is not complete (status " + std::to_string(status) + ")");
}

void OffscreenTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id()); }

std::vector<std::uint8_t> OffscreenTarget::read() const {
    bind();
    return readFramebuffer(width_, height_);
}

std::vector<std::uint8_t> readFramebuffer(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::string writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != row * static_cast<std::size_t>(height))
        return "no picture to write";
    // PNG rows run top first.
    std::vector<std::uint8_t> flipped(rgba.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    if (!stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)))
        return "cannot write " + file.string();
    return "";
}

}  // namespace app
