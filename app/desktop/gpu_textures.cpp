#include "app/desktop/gpu_textures.h"

namespace app {

namespace {

void setPixels(GLuint id, int width, int height, const std::uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows come bottom first, which is GL's own order: no flip.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Sprites are often parts of a larger picture: clamping keeps a neighbour from bleeding in.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GpuTextures::GpuTextures() : white_(gl::genTexture()) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    setPixels(white_.id(), 1, 1, white);
}

GLuint GpuTextures::get(const std::shared_ptr<const eng::Texture>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return white_.id();
    Entry& entry = entries_[texture.get()];
    // A texture freed and another made at the same address must not inherit its upload.
    if (entry.texture.lock() != texture) entry = Entry{texture, nullptr, 0, 0, {}};
    if (!entry.gl || entry.pixels != texture->pixels().data() || entry.width != texture->width() ||
        entry.height != texture->height())
        upload(entry, *texture);
    return entry.gl.id();
}

void GpuTextures::upload(Entry& entry, const eng::Texture& texture) {
    if (!entry.gl) entry.gl = GlTexture(gl::genTexture());
    setPixels(entry.gl.id(), texture.width(), texture.height(), texture.pixels().data());
    entry.pixels = texture.pixels().data();
    entry.width = texture.width();
    entry.height = texture.height();
}

void GpuTextures::sweep() {
    std::erase_if(entries_, [](const auto& item) { return item.second.texture.expired(); });
}

}  // namespace app
