#pragma once

#include <functional>
#include <vector>

#include "app/driver/trace.h"
#include "engine/base/signal.h"
#include "engine/device/prefs.h"

namespace eng {
class Runtime;
struct LogLine;
}  // namespace eng

namespace app {

/// The "type" and "value" fields of a stored setting, as the `pref` and `prefs` records spell them.
void putPrefValue(TraceFields& fields, const eng::PrefValue& value);

/// Writes what the game does to a trace while it lives: its log lines (those written while the run
/// was set up first), the time scale, scenes loaded, stored settings written, requests completed, links,
/// mails, the quit, sounds, analytics events and ad calls. The headless driver and the window's trace
/// share it, so both write the same records for the same run.
class TraceObservers {
public:
    /// Which log lines belong in the trace; all of them when empty.
    using LineFilter = std::function<bool(const eng::LogLine&)>;

    TraceObservers(eng::Runtime& runtime, Trace& trace, LineFilter keep = {});
    TraceObservers(const TraceObservers&) = delete;
    TraceObservers& operator=(const TraceObservers&) = delete;

private:
    std::vector<eng::Connection> connections_;
};

}  // namespace app
