#include "platform/analytics_service/analytics_service.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/device/log.h"

namespace plat {
namespace {

// "2024-05-01T12:34:56.789Z": UTC with milliseconds, what log readers and spreadsheets take as is.
std::string utcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

AnalyticsService::AnalyticsService(std::filesystem::path file, eng::Log& log) : file_(std::move(file)), log_(log) {}

void AnalyticsService::sendEvent(std::string_view name) {
    if (failure_) throw std::runtime_error(*failure_);
    std::string event(name);
    append(event);
    events_.push_back(event);
    sent_.emit(event);
}

void AnalyticsService::append(const std::string& name) {
    nlohmann::ordered_json line;
    line["time"] = utcNow();
    line["name"] = name;
    // Opened per event: a crash loses at most the line being written, and nothing holds the file open.
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    if (out) out << line.dump() << '\n' << std::flush;
    if (!out) log_.error("Analytics service: cannot append to " + file_.string() + ": " + std::strerror(errno));
}

}  // namespace plat
