/*
 * Carries the trace and the recording of a window run from start to finish. The constructor opens
 * the trace file, `begin` attaches the writers to the runtime, and `finish` closes both outputs
 * and settles the exit code. In between, window events are passed on to the recorder if there is
 * one; the trace gets its records from the runtime through TraceObservers.
 */
#include "app/replay/window_recording.h"

#include <cerrno>
#include <cstring>

#include "app/driver/trace.h"
#include "app/driver/trace_observers.h"
#include "app/replay/session_recorder.h"
#include "engine/base/replace_file.h"
#include "engine/core/runtime.h"
#include "engine/device/app.h"
#include "engine/device/log.h"

namespace app {

namespace {

constexpr std::string_view kWindowLines = "Desktop: ";

ScriptSetup startConditions(const CommandLine& line) {
    ScriptSetup setup;
    setup.seed = line.seed;
    setup.fps = line.fps;
    setup.start = line.start;
    setup.level = line.level;
    setup.platform = std::string(eng::platformName(line.device.platform));
    setup.offline = line.device.offline;
    setup.prefs = line.prefs;
    return setup;
}

}  // namespace

WindowRecording::WindowRecording(const CommandLine& line)
    : setup_(startConditions(line)), recordFile_(line.record), traceFile_(line.trace) {
    if (traceFile_.empty()) return;
    traceOut_.open(traceFile_, std::ios::trunc);
    if (!traceOut_) failure_ = "vorn17: can't write the trace '" + traceFile_ + "': " + std::strerror(errno);
}

// Defined here because the header only declares the types its `unique_ptr` members own, and
// deleting them needs the full types.
WindowRecording::~WindowRecording() = default;

void WindowRecording::begin(eng::Runtime& runtime) {
    if (!active()) return;
    if (!traceFile_.empty()) {
        trace_ = std::make_unique<Trace>(traceOut_, runtime.clock());
        observers_ = std::make_unique<TraceObservers>(runtime, *trace_, [this](const eng::LogLine& line) {
            return !windowOpening_ && !line.text.starts_with(kWindowLines);
        });
    }
    if (!recordFile_.empty()) recorder_ = std::make_unique<SessionRecorder>(runtime, setup_);
    // Set only after the observers exist, so log lines from the run's setup that they write on
    // creation still pass the filter. From here until `windowOpened` the filter drops every line.
    windowOpening_ = true;
}

void WindowRecording::windowOpened() { windowOpening_ = false; }

int WindowRecording::finish(int exitCode, std::ostream& errors) {
    // The observers go first so that they add nothing to the trace while it is being closed.
    observers_.reset();
    if (recorder_) {
        if (const auto why = eng::replaceFile(recordFile_, recorder_->script(), 0644)) {
            errors << "vorn17: can't write the recording '" << recordFile_ << "': " << *why << '\n';
            exitCode = 1;
        }
    }
    if (traceOut_.is_open()) {
        // Buffered output may reach the file only now, so the stream is tested after closing; an
        // earlier failed write still shows in its state. A failure replaces even an exit code of 2
        // with 1.
        traceOut_.close();
        if (!traceOut_) {
            errors << "vorn17: the trace '" << traceFile_ << "' was not written whole: a write to it failed\n";
            exitCode = 1;
        }
    }
    return exitCode;
}

void WindowRecording::buttonTouched(const eng::Button& button, ButtonTouch touch) {
    if (recorder_) recorder_->buttonTouched(button, touch);
}

void WindowRecording::inputApplied() {
    if (recorder_) recorder_->inputApplied();
}

void WindowRecording::frameBeginning() {
    if (recorder_) recorder_->frameBeginning();
}

void WindowRecording::frameEnded() {
    if (recorder_) recorder_->frameEnded();
}

void WindowRecording::windowClosed() {
    if (recorder_) recorder_->windowClosed();
}

}  // namespace app
