#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/driver/script.h"
#include "app/driver/trace.h"
#include "app/session/front_end.h"
#include "app/session/game_hooks.h"
#include "engine/base/signal.h"

namespace eng {
class Runtime;
class Object;
}  // namespace eng

namespace app {

class TraceObservers;

struct DriverOptions {
    std::string start = "0";   // build index or scene name
    std::optional<int> level;  // set before the first scene loads
    double maxSeconds = 3600;  // bound on simulated (unscaled) time
    ShooterMaker makeShooter;  // for `shot`; without one, a shot is a script error
};

/// Plays a script against the real scenes of a runtime, with no window, and writes the trace.
///
/// The run begins with one frame, in which the start scene loads, so the script's first line sees it
/// running. Exit codes: 0 when the script ran to its end or quit, 2 on a script error (the trace's last
/// record is an `error` with the line and why), 1 on any other failure.
class HeadlessDriver {
public:
    static constexpr int kOk = 0;
    static constexpr int kFailure = 1;
    static constexpr int kScriptError = 2;

    /// The runtime must have its device services. Observers go on at once and come off on destruction.
    HeadlessDriver(eng::Runtime& runtime, Trace& trace, DriverOptions options, GameHooks hooks = {});
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    int run(const Script& script);

private:
    // The result of running one command or one frame.
    struct Stop {
        int exitCode;
        std::string text;
    };
    using Result = std::optional<Stop>;

    void observe();
    Result frame();
    Result runFrames(const std::function<bool()>& done, const std::function<Result()>& check = {});
    Result execute(const ScriptCommand& command);

    Result tap(const std::string& name, bool down, bool up, bool click);
    Result wait(double seconds);
    Result waitFor(const std::string& name);
    Result netWait();
    /// Holds the weapon selector's fire control for `seconds` of game time, then lets go.
    Result holdFire(double seconds);
    Result place(const std::string& name, const std::vector<std::string>& coordinates);
    Result setPref(const std::vector<std::string>& args);
    Result dumpPrefs();
    Result load(const std::string& scene);
    Result dump(const std::string& name);
    Result shot(const std::string& file);

    static Result scriptError(std::string text) { return Stop{kScriptError, std::move(text)}; }
    static Result complaint(std::optional<std::string> text) {
        return text ? scriptError(std::move(*text)) : std::nullopt;
    }

    eng::Runtime& runtime_;
    Trace& trace_;
    DriverOptions options_;
    GameHooks hooks_;
    bool quitRequested_ = false;
    std::unique_ptr<TraceObservers> traceObservers_;  // off when the driver goes
    eng::Connection quitConnection_;
    std::unique_ptr<FrameShooter> shooter_;  // made on the first `shot`
};

}  // namespace app
