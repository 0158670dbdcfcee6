#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/signal.h"

namespace eng {

enum class LogLevel { Info, Warning, Error };

/// "info", "warning" or "error": the names traces and log files use.
std::string_view logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

/// The game's log. Its diagnostic lines are part of the game's behaviour, so every line goes to every
/// sink exactly as written: stderr, a file, an in-memory capture for tests and traces.
class Log {
public:
    using Sink = Signal<LogLine>::Slot;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    /// Lines go to `sink` while the returned connection lives.
    Connection addSink(Sink sink) { return sinks_.connect(std::move(sink)); }

    /// A sink that prints "[level] text" to stderr.
    static Sink stderrSink();

    /// The lines written while the run was being set up (settings read, stored settings opened), kept
    /// until `endSetUp` so that a sink added just before the first frame (the headless trace) still
    /// sees them.
    const std::vector<LogLine>& setUpLines() const { return setUpLines_; }
    /// Called by the runtime when its first frame begins; from then on no line is kept.
    void endSetUp();

private:
    Signal<LogLine> sinks_;
    std::vector<LogLine> setUpLines_;
    bool settingUp_ = true;
};

/// Text from outside the game made fit for a log line: control characters as \xNN, so none can end the
/// line and start a forged one.
std::string printable(std::string_view text);

/// Keeps every line written to a log while it lives; tests compare the lines.
class LogCapture {
public:
    explicit LogCapture(Log& log);
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    /// The texts alone, in order.
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Connection sink_;
};

}  // namespace eng
