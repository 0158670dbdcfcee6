#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/session/window_observer.h"

namespace app {

/// The text of a session written as a headless script: its setup lines, then the commands in the order
/// they happened with `frames N` counting the frames that ran between them.
///
/// A button's touches are written as the driver's commands: down, up and click of one name with no
/// frame between them are `tap NAME`; otherwise a down is `hold NAME`, an up `release NAME` and a click
/// `click NAME`. The first frame is the run's own (a headless run loads its start scene in it before the
/// script's first line), so it is not counted.
class RecordedScript {
public:
    /// A comment line for the top of the script.
    void comment(std::string_view text);
    /// A `setup` line; all of them come before the first command.
    void setup(std::string_view line);
    void frameRan();
    /// A touch of the button `name`, which the driver finds as the one touched.
    void button(std::string_view name, ButtonTouch touch);
    /// Any other command, written as it stands.
    void command(std::string_view line);

    /// The script so far, with the touches and frames not yet written.
    std::string text() const;

    /// `name` as a script argument: quoted when it holds white space or '#', or nothing when no
    /// argument can spell it (a double quote or a line break in it, or empty).
    static std::optional<std::string> argument(std::string_view name);

private:
    struct Touches {
        std::string name;
        std::vector<ButtonTouch> touches;
    };
    /// Writes the touches not yet written, then the frames run since the last command.
    void flushTouches(std::string& out) const;
    void flushFrames(std::string& out) const;
    void settle();

    std::string text_;
    std::optional<Touches> pending_;
    long long frames_ = -1;  // the run's own first frame brings it to 0
};

}  // namespace app
