#include "game/analytics/custom_analytics.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "platform/analytics_service/analytics_service.h"

int CustomAnalytics::ConsentValue = -1;

namespace {

// The service and device of this run, handed over by `use`; they read as absent once that run is over.
eng::Ref<plat::AnalyticsService> service;
eng::Ref<eng::Device> device;

const eng::StaticReset reset([] {
    CustomAnalytics::ConsentValue = -1;
    service = nullptr;
    device = nullptr;
});

constexpr const char* kErrorPrefix = "Analytics: Error in Analytics: ";

// What an operation writes to: the run's debug log and the service.
struct Channel {
    eng::Log& log;
    plat::AnalyticsService& service;

    void line(std::string_view text) { log.info(text); }
    void event(std::string_view name) { service.sendEvent(name); }
};

bool inUse(const char* operation) {
    if (service && device) return true;
    // No run to report to, so there is no game log either: stderr is where a developer sees it.
    std::fprintf(stderr,
                 "CustomAnalytics::%s called with no analytics service in use (CustomAnalytics::use hands it "
                 "over); ignored\n",
                 operation);
    return false;
}

// Runs one operation's body under the catch-all: a failing service must never break the screen that
// reported the press, so the failure only reaches the log.
template <class Body>
void report(const char* operation, Body body) {
    if (!inUse(operation)) return;
    eng::Log& log = device->log();
    try {
        Channel channel{log, *service};
        body(channel);
    } catch (const std::exception& e) {
        log.info(kErrorPrefix + std::string(e.what()));
    } catch (...) {
        log.info(kErrorPrefix + std::string("a failure that is not an exception"));
    }
}

std::string blanksReplaced(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

}  // namespace

void CustomAnalytics::use(plat::AnalyticsService& runService, eng::Device& runDevice) {
    service = &runService;
    device = &runDevice;
}

void CustomAnalytics::logLevelStarted(const std::string& level, const std::string& levelNo) {
    report("logLevelStarted", [&](Channel& c) {
        c.line("level  " + level);
        c.event("level_started_" + level + "_" + levelNo);
        c.line("Analytics: level_started" + level + "_" + levelNo);
        c.line("Analytics: logLevelStarted:" + level + ":" + levelNo);
    });
}

void CustomAnalytics::logLevelStarted(const std::string& /*world*/, const std::string& level,
                                      const std::string& levelNo) {
    report("logLevelStarted", [&](Channel& c) {
        const std::string label = blanksReplaced(level);
        c.event("level_started_" + label + "_" + levelNo);
        c.line("Analytics: level_started" + label + "_" + levelNo);
    });
}

void CustomAnalytics::logLevelFailed(const std::string& level, const std::string& levelNo) {
    report("logLevelFailed", [&](Channel& c) {
        const std::string name = "level_failed_" + blanksReplaced(level) + "_" + levelNo;
        c.event(name);
        c.line("Analytics: " + name);
    });
}

void CustomAnalytics::logLevelFailed(const std::string& world, const std::string& level, const std::string& levelNo) {
    report("logLevelFailed", [&](Channel& c) {
        const std::string label = blanksReplaced(level);
        const std::string name = "level_failed_" + label + "_" + levelNo;
        c.event(name);
        c.line("Analytics: " + name);
        c.line("Analytics: logLevelFailed:" + world + ":" + label + ":" + levelNo);
    });
}

void CustomAnalytics::logLevelCompleted(const std::string& level, const std::string& levelNo) {
    report("logLevelCompleted", [&](Channel& c) {
        const std::string name = "level_completed_" + blanksReplaced(level) + "_" + levelNo;
        c.event(name);
        c.line("Analytics: " + name);
    });
}

void CustomAnalytics::logLevelCompleted(const std::string& /*world*/, const std::string& level,
                                        const std::string& levelNo) {
    logLevelCompleted(level, levelNo);
}

void CustomAnalytics::logDesignEvent(const std::string& eventName) {
    report("logDesignEvent", [&](Channel& c) {
        const std::string name = blanksReplaced(eventName);
        c.event(name);
        c.line("Analytics: " + name);
    });
}

void CustomAnalytics::logNotificationOpened(const std::string& level) {
    report("logNotificationOpened", [&](Channel& c) {
        c.line("level  " + level);
        c.event("Open_" + level);
        c.line("Analytics: Open_" + level);
    });
}

int CustomAnalytics::getConsentValue() {
    if (!inUse("getConsentValue")) return ConsentValue;
    if (ConsentValue < 2) ConsentValue = device->prefs().getInt("ConsentValue", 0);
    return ConsentValue;
}
