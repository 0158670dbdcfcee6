#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/ref.h"
#include "engine/device/app.h"
#include "engine/device/device_settings.h"
#include "engine/device/links.h"
#include "engine/device/log_file.h"
#include "engine/device/paths.h"
#include "engine/device/platform_bridges.h"
#include "engine/device/prefs.h"
#include "engine/device/requests.h"
#include "engine/device/settings_file.h"

namespace eng {

class Log;

/// What the command line says about the device; empty paths mean the defaults.
struct DeviceOptions {
    std::filesystem::path dataDir;          // --data-dir
    std::filesystem::path assetsDir;        // --assets
    std::filesystem::path configFile;       // --config
    Platform platform = Platform::Android;  // --platform
    bool offline = false;                   // --offline: the internet reads as not reachable
    bool headless = false;                  // --headless: links are reported, never opened
    bool logToFile = true;                  // keep this run's log in the persistent folder
    std::unique_ptr<Spawner> spawner;       // how links start the opener; the real one when empty
    /// The settings file's keys of the layers above (the game's), read in the device's pass over the
    /// file; what they fill must outlive the device's construction.
    std::vector<settings_file::Reader> settingsReaders;
};

/// The device services of one run, built in dependency order: folders, the log file, the settings
/// file, stored settings, requests, links, the app and the platform stand-ins. The runtime owns one;
/// code that keeps it beyond a call holds a `Ref<Device>`, which reads as absent once the run is over.
class Device : public Trackable {
public:
    /// The settings file "prefs.sqlite" in the persistent folder holds the stored settings.
    static constexpr const char* kPrefsFileName = "prefs.sqlite";

    Device(DeviceOptions options, Log& log);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// Called by the runtime once a frame: moves requests on and retries stored settings the file refused.
    void pump() {
        requests_.pump();
        prefs_.pump();
    }

    Log& log() { return log_; }
    Paths& paths() { return paths_; }
    const DeviceSettings& settings() const { return settings_; }
    Prefs& prefs() { return prefs_; }
    Requests& requests() { return requests_; }
    Links& links() { return links_; }
    App& app() { return app_; }
    PackageManager& packageManager() { return packageManager_; }
    FeedbackMailPlugin& feedbackMailPlugin() { return feedbackMailPlugin_; }
    /// Null when logging to a file was not asked for.
    const LogFile* logFile() const { return logFile_.get(); }

private:
    Log& log_;
    Paths paths_;
    std::unique_ptr<LogFile> logFile_;  // before the rest, so their first lines reach the file
    DeviceSettings settings_;
    Prefs prefs_;
    Requests requests_;
    Links links_;
    App app_;
    PackageManager packageManager_;
    FeedbackMailPlugin feedbackMailPlugin_;
};

}  // namespace eng
