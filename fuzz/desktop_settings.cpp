// The window's settings file, vorn17-desktop.ini.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/desktop/desktop_settings.h"
#include "engine/device/log.h"

// Hands the raw bytes to the window settings parser as text. The log leaves its set-up phase
// before parsing, and the parsed settings are dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log log;
    log.endSetUp();
    (void)app::DesktopSettings::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                      app::DesktopSettings::kFileName, log);
    return 0;
}
