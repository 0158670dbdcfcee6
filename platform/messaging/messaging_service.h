#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/async_operation.h"
#include "engine/base/signal.h"
#include "platform/messaging/inbox.h"
#include "platform/messaging/push_message.h"
#include "platform/messaging/rate_limit.h"

namespace eng {
class Clock;
class Runtime;
}  // namespace eng

namespace plat {

/// What the dependency check found. Only the first value means the service can be used.
enum class DependencyStatus { Available, Unavailable };

/// The messaging service's dependency check: done from the frame after it was started, with the
/// status it found. Hold it by value and wait with `co_await until(check)`.
class DependencyCheck : public eng::AsyncOperation {
public:
    DependencyCheck(const eng::Clock& clock, DependencyStatus status);

    bool isDone() const override;
    /// The outcome; only once done.
    DependencyStatus status() const;

private:
    const eng::Clock* clock_;
    std::int64_t startFrame_;
    DependencyStatus status_;
};

struct MessagingOptions {
    /// Draws the registration token of a fresh install; empty: from the system's random source.
    /// Headless runs pass their seed, so the same script logs the same token.
    std::optional<std::uint32_t> tokenSeed;
};

/// The messaging half of the analytics and messaging service, with a local inbox for a push server.
///
/// Work happens in the runtime's asynchronous step (`Runtime::pollAsync`), once a frame, so every
/// handler runs inside a frame, in a fixed place of it: a token subscriber gets the registration token
/// in the frame after it subscribed; messages from `deliver` and from the inbox folder (`inbox/` in
/// the persistent folder, looked at once a second of real time) go to the message subscribers in the
/// frame after they arrived. While nobody listens for messages they wait: `deliver`ed ones in memory,
/// inbox files on disk.
///
/// The registration token is made once per install and kept in the persistent folder.
class MessagingService {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    static constexpr const char* kInboxFolder = "inbox";
    static constexpr const char* kTokenFile = "messaging_token";
    /// Seconds of real time between two looks at the inbox folder.
    static constexpr double kInboxPollInterval = 1.0;
    /// Links that tapped messages may open in any one second of real time: a tapped message opens its
    /// two or three links at once, and a flood of messages starts no more openers than this a second.
    static constexpr std::size_t kMaxLinksPerSecond = 3;

    /// Needs a runtime with device services: the folders, the log and the app settings.
    explicit MessagingService(eng::Runtime& runtime, MessagingOptions options = {});
    MessagingService(const MessagingService&) = delete;
    MessagingService& operator=(const MessagingService&) = delete;

    /// Called when the game starts using the service; available unless the app settings say
    /// `[messaging] available = false`.
    DependencyCheck checkDependencies() const;

    /// The handler hears this install's token once, in the next frame; subscribed while the returned
    /// connection lives.
    eng::Connection subscribeTokenReceived(TokenHandler handler);
    /// The handler hears every push message from the next frame on, while the connection lives.
    eng::Connection subscribeMessageReceived(MessageHandler handler);

    /// Hands a message to the message subscribers in the next frame (the headless driver's push).
    void deliver(PushMessage message);

    /// Counts `link`, asked for by a tapped message, against `kMaxLinksPerSecond`: false when it must not
    /// be opened, with one warning line for each second in which links are refused.
    bool mayOpenLink(const std::string& link);

    /// The registration token of this install.
    const std::string& token();
    const Inbox& inbox() const { return inbox_; }

private:
    /// The once-a-frame step.
    void poll();
    void flushMessages();
    std::string makeToken() const;

    eng::Runtime& runtime_;
    MessagingOptions options_;
    Inbox inbox_;
    std::optional<std::string> token_;
    eng::Signal<std::string> tokenReceived_;
    eng::Signal<PushMessage> messageReceived_;
    std::vector<PushMessage> waiting_;
    double nextInboxPoll_ = 0;
    RateLimit linkLimit_{kMaxLinksPerSecond};
    double nextRefusalLine_ = 0;
    eng::Connection pollConnection_;
};

}  // namespace plat
