#include "platform/messaging/messaging_service.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <random>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/device/log.h"

namespace plat {

DependencyCheck::DependencyCheck(const eng::Clock& clock, DependencyStatus status)
    : clock_(&clock), startFrame_(clock.frameCount()), status_(status) {}

bool DependencyCheck::isDone() const { return clock_->frameCount() > startFrame_; }

DependencyStatus DependencyCheck::status() const {
    assert(isDone() && "the dependency check completes in a later frame: wait with co_await until(check)");
    return status_;
}

MessagingService::MessagingService(eng::Runtime& runtime, MessagingOptions options)
    : runtime_(runtime),
      options_(options),
      inbox_(runtime.device().paths().persistent() / kInboxFolder, runtime.log()) {
    pollConnection_ = runtime_.pollAsync.connect([this] { poll(); });
}

DependencyCheck MessagingService::checkDependencies() const {
    const bool available = runtime_.device().settings().messagingAvailable;
    return DependencyCheck(runtime_.clock(), available ? DependencyStatus::Available : DependencyStatus::Unavailable);
}

eng::Connection MessagingService::subscribeTokenReceived(TokenHandler handler) {
    // Each subscriber hears the token once, in the first poll after it subscribed.
    return tokenReceived_.connect([served = false, handler = std::move(handler)](const std::string& token) mutable {
        if (std::exchange(served, true)) return;
        handler(token);
    });
}

eng::Connection MessagingService::subscribeMessageReceived(MessageHandler handler) {
    return messageReceived_.connect(std::move(handler));
}

void MessagingService::deliver(PushMessage message) { waiting_.push_back(std::move(message)); }

bool MessagingService::mayOpenLink(const std::string& link) {
    const double now = runtime_.clock().realtimeSinceStartup();
    if (linkLimit_.take(now)) return true;
    if (now + eng::Clock::kEpsilon >= nextRefusalLine_) {
        nextRefusalLine_ = now + 1.0;
        runtime_.log().warning("Messaging: not opening the push message's link \"" + eng::printable(link) +
                               "\" nor any other this second: at most " + std::to_string(kMaxLinksPerSecond) +
                               " links a second are opened from push messages");
    }
    return false;
}

const std::string& MessagingService::token() {
    if (token_) return *token_;
    const auto file = runtime_.device().paths().persistent() / kTokenFile;
    std::string stored;
    if (std::ifstream in(file); in) std::getline(in, stored);
    if (!stored.empty()) return token_.emplace(stored);

    token_ = makeToken();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!(out << *token_ << '\n' << std::flush))
        runtime_.log().warning("Messaging: cannot keep the registration token in " + file.string() +
                               "; the next run gets a new one");
    return *token_;
}

std::string MessagingService::makeToken() const {
    std::mt19937 generator(options_.tokenSeed ? *options_.tokenSeed : std::random_device{}());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token(32, '0');
    for (char& c : token) c = kHex[generator() % 16];
    return token;
}

void MessagingService::poll() {
    if (!tokenReceived_.empty()) tokenReceived_.emit(token());
    const double now = runtime_.clock().realtimeSinceStartup();
    // The inbox is only read while someone listens: until then its files wait safely on disk.
    if (!messageReceived_.empty() && now + eng::Clock::kEpsilon >= nextInboxPoll_) {
        nextInboxPoll_ = now + kInboxPollInterval;
        for (PushMessage& message : inbox_.collect()) waiting_.push_back(std::move(message));
    }
    flushMessages();
}

void MessagingService::flushMessages() {
    std::vector<PushMessage> batch = std::exchange(waiting_, {});
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (messageReceived_.empty()) {
            // The last listener left during this batch: the rest wait for the next one, ahead of anything
            // delivered meanwhile.
            waiting_.insert(waiting_.begin(), std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(i)),
                            std::make_move_iterator(batch.end()));
            return;
        }
        messageReceived_.emit(batch[i]);
    }
}

}  // namespace plat
