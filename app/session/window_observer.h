#pragma once

namespace eng {
class Button;
}

namespace app {

/// What the window's input is about to do to a button: the three calls a finger makes.
enum class ButtonTouch { Down, Up, Click };

/// Told, in order, what the window does to the game: each touch its input gives a button (before the
/// button acts, so the scene is as the touch found it), the end of each batch of input, and the frames.
/// The session recorder listens, to write the session as a script that plays the same. It sits beside
/// the front end's table because the window module calls it while the program implements it.
class WindowObserver {
public:
    virtual ~WindowObserver() = default;
    /// The window is open; what was logged before this was its opening.
    virtual void windowOpened() = 0;
    virtual void buttonTouched(const eng::Button& button, ButtonTouch touch) = 0;
    /// An event's input (or the keys' once-a-frame hold of the joystick) has been applied.
    virtual void inputApplied() = 0;
    /// The game's next frame is about to run; the input for it is all in.
    virtual void frameBeginning() = 0;
    virtual void frameEnded() = 0;
    /// The player closed the window: the session ends before the next frame.
    virtual void windowClosed() = 0;
};

}  // namespace app
