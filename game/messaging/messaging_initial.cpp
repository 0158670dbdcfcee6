#include "game/messaging/messaging_initial.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/links.h"
#include "engine/device/log.h"
#include "game/analytics/custom_analytics.h"
#include "platform/messaging/messaging_service.h"
#include "platform/messaging/push_message.h"

namespace {

constexpr const char* kDataValueLine = "Received a new message Data Value: ";

// What stands in the log for the data's value collection as a whole: the collection, not what it holds.
std::string describeValues(const plat::PushData& data) {
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "(" + std::string.
    std::string text = "(";
    text += std::to_string(data.size());
    text += data.size() == 1 ? " value)" : " values)";
    return text;
}

}  // namespace

void MessagingInitial::start() { startRoutine(subscribeWhenAvailable()); }

eng::Routine MessagingInitial::subscribeWhenAvailable() {
    plat::MessagingService& service = runtime().services().get<plat::MessagingService>();
    const plat::DependencyCheck check = service.checkDependencies();
    co_await eng::until(check);
    if (check.status() != plat::DependencyStatus::Available) {
        // Never retried: a device without the service goes without push messages for the whole run.
        runtime().log().info(
            "Messaging: the messaging service is not available on this device; push "
            "messages are not used in this run");
        co_return;
    }
    tokenReceived_ = service.subscribeTokenReceived([this](const std::string& token) { OnTokenReceived(token); });
    messageReceived_ =
        service.subscribeMessageReceived([this](const plat::PushMessage& message) { OnMessageReceived(message); });
    runtime().log().info("Messaging: the messaging service is ready; listening for push messages");
}

void MessagingInitial::onDestroy() {
    // Here rather than with the component's memory: nothing may reach a handler whose object is gone.
    tokenReceived_.disconnect();
    messageReceived_.disconnect();
}

void MessagingInitial::OnTokenReceived(const std::string& token) {
    runtime().log().info("Received Registration Token: " + eng::printable(token));
}

void MessagingInitial::OnMessageReceived(const plat::PushMessage& e) {
    eng::Log& log = runtime().log();
    log.error("Received a new message from: " + eng::printable(e.sender));
    log.error(kDataValueLine + describeValues(e.data));
    CustomAnalytics::logNotificationOpened(e.opened ? "Notification_Opened" : "Notification_Received");
    for (const plat::PushData::Entry& entry : e.data) {
        log.error(kDataValueLine + eng::printable(entry.second));
        if (e.opened) openLink(entry.second);
    }
}

void MessagingInitial::openLink(const std::string& link) {
    if (!eng::Links::allowsOutsideLink(link)) {
        runtime().log().warning("Messaging: refused to open the push message's link \"" + eng::printable(link) +
                                "\": only http and https links with a host, mailto: and market: links are opened");
        return;
    }
    if (!runtime().services().get<plat::MessagingService>().mayOpenLink(link)) return;
    CustomAnalytics::logNotificationOpened("Click");
    runtime().device().links().openURL(link);
}
