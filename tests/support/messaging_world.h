#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/device/links.h"
#include "engine/device/log.h"
#include "game/analytics/custom_analytics.h"
#include "platform/analytics_service/analytics_service.h"
#include "platform/messaging/messaging_service.h"
#include "support/temp_dir.h"

namespace test {

/// A headless runtime with the analytics and messaging services, the messaging service's availability
/// written in its settings file, every link the game asks for and every warning and error line kept.
/// Stepped by hand.
struct MessagingWorld {
    explicit MessagingWorld(bool available = true) {
        eng::resetStatics();
        writeFile(dir / "assets/vorn17.ini",
                  std::string("[messaging]\navailable = ") + (available ? "true" : "false") + "\n");
        eng::DeviceOptions device;
        device.dataDir = dir / "data";
        device.assetsDir = dir / "assets";
        device.headless = true;
        device.logToFile = false;
        runtime = std::make_unique<eng::Runtime>(eng::RuntimeOptions{.device = std::move(device)});
        log = std::make_unique<eng::LogCapture>(runtime->log());
        analytics = &runtime->services().emplace<plat::AnalyticsService>(dir / "data/analytics.jsonl", runtime->log());
        CustomAnalytics::use(*analytics, runtime->device());
        messaging =
            &runtime->services().emplace<plat::MessagingService>(*runtime, plat::MessagingOptions{.tokenSeed = 7});
        linksAsked =
            runtime->device().links().opened().connect([this](const std::string& url) { links.push_back(url); });
    }
    ~MessagingWorld() { eng::resetStatics(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->step();
    }
    const std::vector<std::string>& events() const { return analytics->events(); }
    std::vector<std::string> lines(eng::LogLevel level) const {
        std::vector<std::string> found;
        for (const eng::LogLine& line : log->lines())
            if (line.level == level) found.push_back(line.text);
        return found;
    }
    long count(const std::string& line) const {
        const std::vector<std::string> texts = log->texts();
        return std::count(texts.begin(), texts.end(), line);
    }

    TempDir dir;
    std::vector<std::string> links;  // before the runtime, which the connection outlives otherwise
    std::unique_ptr<eng::Runtime> runtime;
    std::unique_ptr<eng::LogCapture> log;  // after the runtime: lets go of its log first
    plat::AnalyticsService* analytics = nullptr;
    plat::MessagingService* messaging = nullptr;
    eng::Connection linksAsked;
};

}  // namespace test
