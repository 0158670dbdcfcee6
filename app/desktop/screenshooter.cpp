#include "app/desktop/screenshooter.h"

#include <stdexcept>

#include "app/desktop/frame_renderer.h"
#include "app/desktop/gl_window.h"
#include "app/desktop/offscreen_target.h"
#include "engine/core/runtime.h"

namespace app {

Screenshooter::Screenshooter(eng::Runtime& runtime) : runtime_(runtime) {}

Screenshooter::~Screenshooter() {
    // GL objects go before their context.
    target_.reset();
    renderer_.reset();
    window_.reset();
}

bool Screenshooter::ready(std::string& error) {
    if (renderer_) return true;
    if (!failure_.empty()) {
        error = failure_;
        return false;
    }
    try {
        WindowOptions options;
        options.visible = false;
        options.vsync = false;
        options.width = kWidth;
        options.height = kHeight;
        window_ = std::make_unique<GlWindow>(options);
        const auto packaged = runtime_.hasDevice() ? runtime_.device().paths().packaged() : std::filesystem::path();
        renderer_ = std::make_unique<FrameRenderer>(runtime_.log(), Font::loadDefault(packaged, runtime_.log()));
        target_ = std::make_unique<OffscreenTarget>(kWidth, kHeight);
    } catch (const std::runtime_error& e) {
        target_.reset();
        renderer_.reset();
        window_.reset();
        failure_ = std::string("no renderer for screenshots: ") + e.what();
        error = failure_;
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> Screenshooter::capture(std::string& error) {
    if (!ready(error)) return std::nullopt;
    target_->bind();
    renderer_->render(runtime_.activeScene(), kWidth, kHeight);
    return target_->read();
}

std::optional<std::string> Screenshooter::shoot(const std::filesystem::path& file) {
    std::string error;
    const auto pixels = capture(error);
    if (!pixels) return error;
    if (std::string why = writePng(file, kWidth, kHeight, *pixels); !why.empty()) return why;
    return std::nullopt;
}

}  // namespace app
