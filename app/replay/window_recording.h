#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/driver/script.h"
#include "app/session/command_line.h"
#include "app/session/window_observer.h"

namespace eng {
class Runtime;
}

namespace app {

class SessionRecorder;
class Trace;
class TraceObservers;

/// The window's `--trace FILE` and `--record FILE`.
///
/// With either, the window advances the game by the fixed step of `--fps`, so the run is the same
/// however fast the machine draws. The trace holds the records a headless run writes for the same
/// session, and nothing of the window's own: its log lines ("Desktop: ...", and whatever is written
/// while the window opens, its settings file's complaints among them) stay out. Closing the window is
/// the game's quit, whose `quit` record is the one the script's `quit` writes. The recording is the
/// session as a script (see SessionRecorder) with the run's start conditions on its `setup` lines; it
/// is written when the run ends, whole or not at all.
class WindowRecording : public WindowObserver {
public:
    /// Takes the start conditions from `line` (before the runtime is made from it, which takes the
    /// device options) and opens the trace file.
    explicit WindowRecording(const CommandLine& line);
    ~WindowRecording() override;
    WindowRecording(const WindowRecording&) = delete;
    WindowRecording& operator=(const WindowRecording&) = delete;

    /// The trace file could not be opened: the line that says so, and the run should end with code 1.
    const std::optional<std::string>& failure() const { return failure_; }

    /// Starts tracing and recording `runtime`, made from the line; what is logged from here until
    /// `windowOpened` is the window opening.
    void begin(eng::Runtime& runtime);
    /// What the window should tell what the player does: this, when tracing or recording; else none,
    /// and the window keeps its own pace.
    WindowObserver* observer() { return active() ? this : nullptr; }
    /// Writes the recording and checks the trace. Returns `exitCode`, or 1 with one line on `errors`
    /// for each that was not written whole.
    int finish(int exitCode, std::ostream& errors);

    void windowOpened() override;
    void buttonTouched(const eng::Button& button, ButtonTouch touch) override;
    void inputApplied() override;
    void frameBeginning() override;
    void frameEnded() override;
    void windowClosed() override;

private:
    bool active() const { return !recordFile_.empty() || !traceFile_.empty(); }

    ScriptSetup setup_;
    std::string recordFile_, traceFile_;
    std::ofstream traceOut_;
    std::optional<std::string> failure_;
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<TraceObservers> observers_;
    std::unique_ptr<SessionRecorder> recorder_;
    bool windowOpening_ = false;
};

}  // namespace app
