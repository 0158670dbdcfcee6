#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/session/front_end.h"
#include "engine/device/log.h"

namespace eng {
class Runtime;
}

namespace app {

class FrameRenderer;
class GlWindow;
class OffscreenTarget;

/// Renders the running scene of a runtime to a PNG at the reference size (1280 x 720), with no window
/// shown: the headless driver's `shot FILE`. The hidden window, context and renderer are made on the
/// first shot and kept for the next ones.
class Screenshooter : public FrameShooter {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    explicit Screenshooter(eng::Runtime& runtime);
    ~Screenshooter() override;
    Screenshooter(const Screenshooter&) = delete;
    Screenshooter& operator=(const Screenshooter&) = delete;

    /// Draws the current frame and writes it to `file`; returns why it could not, or nothing.
    std::optional<std::string> shoot(const std::filesystem::path& file) override;
    /// Draws the current frame and returns its pixels (RGBA, bottom row first), or nothing when no
    /// renderer can be had (`error` says why).
    std::optional<std::vector<std::uint8_t>> capture(std::string& error);

private:
    bool ready(std::string& error);

    eng::Runtime& runtime_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<OffscreenTarget> target_;
    std::string failure_;  // why the renderer could not be made; it is not tried again
};

}  // namespace app
