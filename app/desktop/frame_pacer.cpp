#include "app/desktop/frame_pacer.h"

#include <SDL.h>

namespace app {

FramePacer::FramePacer(int cap, bool vsync) : cap_(cap), vsync_(vsync), last_(SDL_GetPerformanceCounter()) {}

double FramePacer::endFrame() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto elapsed = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - last_) / frequency; };
    const double target = cap_ > 0 ? 1.0 / cap_ : 0;
    if (cap_ > 0 && !(vsync_ && elapsed() > 0.9 * target)) {
        // Sleep most of the wait (the scheduler is coarse), then spin the last millisecond or so.
        while (target - elapsed() > 0.002) SDL_Delay(static_cast<Uint32>((target - elapsed()) * 1000 - 1));
        while (elapsed() < target) {
        }
    }
    const double seconds = elapsed();
    last_ = SDL_GetPerformanceCounter();
    return seconds;
}

void FrameCounter::add(double seconds, double workSeconds) {
    windowSeconds_ += seconds;
    windowWork_ += workSeconds;
    ++windowFrames_;
    if (windowSeconds_ < 0.5) return;
    fps_ = windowFrames_ / windowSeconds_;
    workMs_ = 1000 * windowWork_ / windowFrames_;
    windowSeconds_ = windowWork_ = 0;
    windowFrames_ = 0;
}

}  // namespace app
