#pragma once

#include <cstdint>

namespace app {

/// Keeps the window's frames from running faster than the frame cap, and measures each frame for the
/// game clock and the overlay. With vsync the swap already waits for the display, and a frame that
/// took about its share of a second is not held back further (that could miss the next refresh);
/// the cap still holds where vsync is asked for but does not throttle (virtual displays).
class FramePacer {
public:
    /// `cap` frames per second at most; 0 for no cap. `vsync`: the swap waits for the display.
    FramePacer(int cap, bool vsync);

    /// A new cap from the next frame on; 0 for none.
    void setCap(int cap) { cap_ = cap; }

    /// Called right after the swap: waits out the rest of the frame's share of a second, then returns
    /// the seconds since the previous call (the frame just shown, waiting included).
    double endFrame();

private:
    int cap_;
    bool vsync_;
    std::uint64_t last_;
};

/// The frame rate as the overlay shows it: frames and seconds averaged over the last half second.
class FrameCounter {
public:
    /// Adds one frame that took `seconds` (of which `workSeconds` was the game and drawing).
    void add(double seconds, double workSeconds);
    double fps() const { return fps_; }
    /// Milliseconds of game and drawing per frame, averaged like `fps`.
    double workMilliseconds() const { return workMs_; }

private:
    double windowSeconds_ = 0, windowWork_ = 0;
    int windowFrames_ = 0;
    double fps_ = 0, workMs_ = 0;
};

}  // namespace app
