#pragma once

#include <cstddef>
#include <deque>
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
/// message. Each file is consumed once: read, then deleted; one that is refused (malformed, too large,
/// too deep, not a readable file) gets one log line and is renamed to "<name>.rejected", out of the way
/// of the next poll.
class Inbox {
public:
    static constexpr const char* kRejectedSuffix = ".rejected";
    /// A push message carries a few KiB at most; four times that leaves room for a writer's indentation
    /// and escaped text, and a larger file is refused before a byte of it is read.
    static constexpr std::size_t kMaxMessageBytes = 16 * 1024;
    /// A valid message nests two deep (the message, its data), so this leaves room; a deeper text is
    /// refused at the first bracket past the cap, before the parser builds anything.
    static constexpr int kMaxNesting = 8;
    /// Files taken in one look at the folder, the oldest names first; the rest wait for the next look.
    /// A burst of real messages is a handful; this many small files cost the frame that reads them
    /// little, and a flood of files drains at this pace instead of stalling one frame.
    static constexpr std::size_t kMaxFilesPerPoll = 64;

    /// Makes the folder when it is missing (one error line when it cannot be made).
    Inbox(std::filesystem::path folder, eng::Log& log);

    /// Reads up to `kMaxFilesPerPoll` message files waiting, in file-name order, and consumes them;
    /// files that arrive while a backlog drains wait until it is gone.
    std::vector<PushMessage> collect();

    /// The message a file's text describes; on failure (also when it nests deeper than `kMaxNesting`),
    /// nothing and `error` says why.
    static std::optional<PushMessage> parse(std::string_view text, std::string& error);

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::vector<std::filesystem::path> waitingFiles();
    std::deque<std::filesystem::path> listFolder() const;
    std::optional<PushMessage> take(const std::filesystem::path& file);
    void setAside(const std::filesystem::path& file, const std::string& problem);

    std::filesystem::path folder_;
    eng::Log& log_;
    // Files already handled that could not be deleted or renamed: never read or reported twice in one run.
    std::set<std::filesystem::path> handled_;
    // The rest of the last listing, in name order, for the next looks.
    std::deque<std::filesystem::path> listed_;
};

}  // namespace plat
