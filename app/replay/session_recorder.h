#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/driver/script.h"
#include "app/replay/recorded_script.h"
#include "app/session/window_observer.h"
#include "engine/base/signal.h"
#include "engine/ui/vec2.h"

namespace eng {
class Runtime;
}
namespace plat {
class VirtualJoystick;
}

namespace app {

/// Writes what the player does in the window as a headless script that plays the same session.
///
/// Each touch of a button is written as the driver's command for it, by the button's name, when the
/// driver would find that very button by its name ("the first active button named NAME") at that point;
/// when it would find another, the press (its down, up and click) is left out with one warning line, as
/// a replay would press the other one. The joystick is written as `stick NAME X Y` / `unstick NAME`
/// whenever an event (a drag, a key, the gamepad's stick) left it held elsewhere or let go, with an
/// axis that the driver's `stick` holds exactly. Before each frame that finds file or web requests
/// pending, the window waits for them as the driver's `netwait` does and the script says `netwait`
/// there, so their answers come in the same frame of the replay. Closing the window ends the script
/// with `quit`; when the game quits by itself (EXIT, YES) the script ends with the tap that quit it,
/// where the driver stops too.
///
/// Warnings go to the game's log as "Desktop: recording: ...", lines the window's trace leaves out.
class SessionRecorder : public WindowObserver {
public:
    /// `setup` holds the start conditions the run was given (`setup` lines of the script, after a first
    /// line naming the game's version).
    SessionRecorder(eng::Runtime& runtime, const ScriptSetup& setup);
    ~SessionRecorder() override;

    /// The recording starts with the run, before the window opens: nothing to note.
    void windowOpened() override {}
    void buttonTouched(const eng::Button& button, ButtonTouch touch) override;
    void inputApplied() override;
    void frameBeginning() override;
    void frameEnded() override;
    void windowClosed() override;

    /// The script of the session so far.
    std::string script() const { return script_.text(); }

private:
    struct StickState {
        bool held = false;
        eng::Vec2 axis;
    };
    /// The sticks the input can reach in the running scene, by component id.
    std::map<std::uint64_t, const plat::VirtualJoystick*> shownSticks() const;
    /// Writes the changes the input made to the sticks since the last look, and looks again.
    void recordSticks();
    void recordStick(const plat::VirtualJoystick& stick, const StickState& before, bool releasedMeanwhile);
    /// `name` as an argument, or nothing with a warning that `what` is not recorded.
    std::optional<std::string> nameArgument(const std::string& name, const std::string& what);

    eng::Runtime& runtime_;
    RecordedScript script_;
    std::set<std::uint64_t> unrecordedPresses_;  // buttons whose down was left out: their up and click too
    std::map<std::uint64_t, StickState> sticks_;
    std::set<std::string> releasedDuringInput_;  // sticks let go since the last look, by name
    bool betweenFrames_ = true;
    bool firstFrame_ = true;
    bool ended_ = false;  // the window was closed: nothing more is written
    eng::Connection moveEnded_;
};

}  // namespace app
