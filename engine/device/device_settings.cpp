#include "engine/device/device_settings.h"

#include "engine/device/ini_text.h"

namespace eng {

namespace {

using settings_file::Take;

// clang-format off
constexpr settings_file::Key<DeviceSettings> kKeys[] = {
    {"network.probe_url", settings_file::keepText<DeviceSettings, &DeviceSettings::probeUrl>, ""},
    {"network.reachability",
     [](DeviceSettings& s, std::string_view v) {
         s.reachability = parseReachability(v);
         return s.reachability || v == "auto" ? Take::Ok : Take::Refuse;
     },
     "auto, offline, carrier or lan"},
    {"android.installed_packages",
     [](DeviceSettings& s, std::string_view v) { s.installedPackages = ini::parseList(v); return Take::Ok; }, ""},
    {"messaging.available",
     [](DeviceSettings& s, std::string_view v) {
         const auto b = ini::parseBool(v);
         if (b) s.messagingAvailable = *b;
         return b ? Take::Ok : Take::Refuse;
     },
     "true or false"},
};
// clang-format on

}  // namespace

settings_file::Reader DeviceSettings::reader() { return settings_file::readerOf(*this, kKeys); }

}  // namespace eng
