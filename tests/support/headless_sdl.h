#pragma once

// For test programs that open windows, draw with OpenGL or play sound through SDL.

#include <SDL.h>

#include <cstdlib>

namespace test {

/// Windows, GL and sound with no display and no sound card, whatever the machine has: every test
/// runs as CI runs it.
///
/// SDL's video and its GL library stay loaded for the rest of the test program, so the GL driver is
/// not unloaded between windows: Mesa keeps some allocations for its whole life, and once unloaded
/// they would read as leaks to the address sanitizer.
inline void useHeadlessSdl() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    [[maybe_unused]] static const bool glKept =
        SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
}

}  // namespace test
