#pragma once

#include <memory>
#include <unordered_map>

#include "app/desktop/gl_objects.h"
#include "engine/ui/texture.h"

namespace app {

/// The GPU copies of the game's textures, made on first use and kept while the texture lives.
///
/// Textures are shared assets that can change after we first see them: a downloaded icon starts blank
/// and `loadImage` replaces its pixels. Replacing always brings a new pixel buffer, so a texture is
/// uploaded again when its size or buffer differs from what was uploaded.
class GpuTextures {
public:
    GpuTextures();

    /// The GL texture for `texture`, uploaded now if needed; the plain white texture for null.
    /// Called while drawing, with the context current.
    GLuint get(const std::shared_ptr<const eng::Texture>& texture);
    /// A 1 x 1 opaque white texture: what untextured surfaces sample.
    GLuint white() const { return white_.id(); }
    /// Drops the copies of textures that no longer exist; called once a frame.
    void sweep();

private:
    struct Entry {
        std::weak_ptr<const eng::Texture> texture;
        const std::uint8_t* pixels = nullptr;
        int width = 0, height = 0;
        GlTexture gl;
    };
    static void upload(Entry& entry, const eng::Texture& texture);

    GlTexture white_;
    std::unordered_map<const eng::Texture*, Entry> entries_;
};

}  // namespace app
