#include "engine/device/device.h"

#include "engine/device/log.h"

namespace eng {

namespace {

std::unique_ptr<LogFile> openLogFile(bool wanted, Log& log, Paths& paths) {
    if (!wanted || !paths.persistentWritable()) return nullptr;
    return std::make_unique<LogFile>(log, paths.persistent());
}

DeviceSettings loadSettings(const DeviceOptions& options, Paths& paths, Log& log) {
    DeviceSettings settings;
    std::vector<settings_file::Reader> readers{settings.reader()};
    readers.insert(readers.end(), options.settingsReaders.begin(), options.settingsReaders.end());
    settings.source = settings_file::load(options.configFile, paths.persistent(), paths.packaged(), log, readers);
    return settings;
}

}  // namespace

Device::Device(DeviceOptions options, Log& log)
    : log_(log),
      paths_(PathsOptions{options.assetsDir, options.dataDir}, log),
      logFile_(openLogFile(options.logToFile, log, paths_)),
      settings_(loadSettings(options, paths_, log)),
      prefs_(paths_.persistent() / kPrefsFileName, log),
      requests_(paths_.packaged()),
      links_(log, options.headless, std::move(options.spawner)),
      app_(options.platform, {}),
      packageManager_(settings_.installedPackages),
      feedbackMailPlugin_(links_) {
    // --offline outranks the settings file: it is what the person running the game just asked for.
    app_.setReachabilityOverride(options.offline ? std::optional(NetworkReachability::NotReachable)
                                                 : settings_.reachability);
}

}  // namespace eng
