#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Runtime;
}

namespace app {

class WindowObserver;

/// Draws the running scene offscreen and saves it as a picture: the headless driver's `shot FILE`.
class FrameShooter {
public:
    virtual ~FrameShooter() = default;
    /// Draws the current frame and writes it to `file`; returns why it could not, or nothing.
    virtual std::optional<std::string> shoot(const std::filesystem::path& file) = 0;
};

/// Makes the shooter of a run when its first `shot` comes; empty in a program with no renderer.
using ShooterMaker = std::function<std::unique_ptr<FrameShooter>(eng::Runtime&)>;

/// The window front end (app/desktop): everything that needs SDL and OpenGL. The game reaches it
/// through this table, so a headless run that draws nothing never loads those libraries.
struct FrontEnd {
    /// Plays in a window from build index `startScene` until it closes; returns the exit code (1, with
    /// a line on standard error, when no window can be had). An `observer` (a trace or a recording) is
    /// told that the window is open, and from then on what the player does, and makes the window step
    /// the game by the fixed step of a headless run.
    int (*runWindow)(eng::Runtime& runtime, int startScene, WindowObserver* observer);
    /// A shooter for `runtime`; it makes its hidden window and renderer on its first shot.
    std::unique_ptr<FrameShooter> (*makeShooter)(eng::Runtime& runtime);
};

}  // namespace app
