#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace app {

struct WindowOptions {
    std::string title = "Vorn17";
    int width = 1280;
    int height = 720;
    /// A hidden window only carries the GL context: for screenshots with no one watching.
    bool visible = true;
    bool fullscreen = false;
    bool vsync = true;
};

/// An SDL window with an OpenGL 3.3 core context, current on the calling thread for the window's life.
///
/// Resizable and HiDPI-aware: the drawable (the pixels GL draws) can be larger than the window's own
/// size, which is what pointers are measured in. Hidden windows are made on SDL's offscreen video
/// driver unless SDL_VIDEODRIVER says otherwise, so screenshots need no display at all.
class GlWindow {
public:
    /// Throws std::runtime_error with SDL's reason when there is no window or no 3.3 context to be had.
    explicit GlWindow(const WindowOptions& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    /// Window size in the units pointer events use.
    void size(int& width, int& height) const;
    /// The size of what GL draws into, in pixels.
    void drawableSize(int& width, int& height) const;
    /// Whether the swap waits for the display's refresh (false when vsync was off or unavailable).
    bool vsync() const { return vsync_; }
    /// Full screen at the desktop's resolution, or back to the window.
    void setFullscreen(bool on);
    bool fullscreen() const;
    /// Shows the frame drawn into the default framebuffer.
    void swap();
    /// Binds the window's own framebuffer for drawing.
    static void bindDefaultFramebuffer();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace app
