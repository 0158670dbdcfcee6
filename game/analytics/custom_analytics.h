#pragma once

#include <string>

namespace eng {
class Device;
}
namespace plat {
class AnalyticsService;
}

/// The game's one route to the analytics service. Every event is a bare name: what happened and where
/// is spelled into it by plain concatenation, blanks included, except where an operation says it
/// replaces them with "_". Each operation also writes its fixed lines to the debug log, and none lets a
/// failure of the service reach its caller: it is logged as "Analytics: Error in Analytics: " and the
/// failure's description.
///
/// Static, as every screen reaches it; the app hands it the run's service and device with `use` before
/// the first scene. Until then (and after `eng::resetStatics()`) the operations log that and send nothing.
class CustomAnalytics {
public:
    CustomAnalytics() = delete;

    /// The analytics consent value as last read from the stored settings; -1 before the first read.
    static int ConsentValue;

    /// Called by the app once per run, before any scene. Both must outlive the run.
    static void use(plat::AnalyticsService& service, eng::Device& device);

    static void logLevelStarted(const std::string& level, const std::string& levelNo);
    static void logLevelStarted(const std::string& world, const std::string& level, const std::string& levelNo);
    static void logLevelFailed(const std::string& level, const std::string& levelNo);
    static void logLevelFailed(const std::string& world, const std::string& level, const std::string& levelNo);
    static void logLevelCompleted(const std::string& level, const std::string& levelNo);
    static void logLevelCompleted(const std::string& world, const std::string& level, const std::string& levelNo);
    static void logDesignEvent(const std::string& eventName);
    static void logNotificationOpened(const std::string& level);

    /// The stored "ConsentValue": read afresh while the cached value is below 2, kept for the rest of
    /// the run once it is 2 or more.
    static int getConsentValue();
};
