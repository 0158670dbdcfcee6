// The app's settings file, vorn17.ini, read by the owners the game hands it: the device's keys and the game's.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/device/device_settings.h"
#include "engine/device/log.h"
#include "engine/device/settings_file.h"
#include "game/app_settings/game_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log log;
    log.endSetUp();
    eng::DeviceSettings device;
    game::GameSettings game;
    const eng::settings_file::Reader readers[] = {device.reader(), game.reader()};
    eng::settings_file::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                              eng::settings_file::kFileName, log, readers);
    return 0;
}
