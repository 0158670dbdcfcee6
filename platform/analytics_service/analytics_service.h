#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/signal.h"

namespace eng {
class Log;
}

namespace plat {

/// The analytics half of the analytics and messaging service: takes events by bare name, as the game
/// sends them (what happened and where is spelled into the name; there are no parameters).
///
/// Each event becomes one JSON line `{"time": ..., "name": ...}` appended to a file (analytics.jsonl in
/// the persistent folder), where "time" is the wall-clock UTC instant it was sent: the file is the
/// service's own record, not the trace, so it need not repeat from run to run. Observers see every
/// event the same moment, which is what the headless trace records.
///
/// Trackable, so the game's static facade can hold it as a `Ref` that reads as absent once its run is over.
class AnalyticsService : public eng::Trackable {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    /// `file` is created on the first event; its folder must exist by then.
    AnalyticsService(std::filesystem::path file, eng::Log& log);

    /// Called by the game's analytics calls with the event's name, blanks and all. Throws
    /// std::runtime_error while told to fail (see `setFailure`); then nothing is sent or written.
    /// A file that cannot be written costs one error line; the event still counts as sent.
    void sendEvent(std::string_view name);

    /// From now on every `sendEvent` throws with `message`; nothing stops it. For the game's catch-alls.
    void setFailure(std::string message) { failure_ = std::move(message); }
    void clearFailure() { failure_.reset(); }

    /// Every event sent in this run, in order.
    const std::vector<std::string>& events() const { return events_; }
    /// Observers of every event sent, with its name.
    eng::Signal<std::string>& sent() { return sent_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void append(const std::string& name);

    std::filesystem::path file_;
    eng::Log& log_;
    std::optional<std::string> failure_;
    std::vector<std::string> events_;
    eng::Signal<std::string> sent_;
};

}  // namespace plat
