#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messaging/push_message.h"

namespace eng {
class Log;
}

namespace plat {

/// The local stand-in for the push server: a folder where each `*.json` file is one message.
///
///     {"sender": "news", "data": {"link": "https://example.org/event"}, "opened": true}
///
/// All three keys may be left out (empty sender, no data, not opened); data values must be strings.
/// Writers should create a file elsewhere and rename it into the folder, so a poll never sees half a
/// message. Each file is consumed once: read, then deleted; a malformed one gets one log line and is
/// renamed to "<name>.rejected", out of the way of the next poll.
class Inbox {
public:
    static constexpr const char* kRejectedSuffix = ".rejected";

    /// Makes the folder when it is missing (one error line when it cannot be made).
    Inbox(std::filesystem::path folder, eng::Log& log);

    /// Reads every message file waiting, in file-name order, and consumes it.
    std::vector<PushMessage> collect();

    /// The message a file's text describes; on failure, nothing and `error` says why.
    static std::optional<PushMessage> parse(std::string_view text, std::string& error);

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::vector<std::filesystem::path> waitingFiles() const;
    void setAside(const std::filesystem::path& file, const std::string& why);

    std::filesystem::path folder_;
    eng::Log& log_;
    // Files already handled that could not be deleted or renamed: never read twice in one run.
    std::set<std::filesystem::path> handled_;
};

}  // namespace plat
