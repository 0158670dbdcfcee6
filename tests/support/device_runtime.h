#pragma once

#include <filesystem>
#include <utility>

#include "engine/core/runtime.h"

namespace test {

/// Runtime options with device services: the store and the rest of the persistent data in `dataDir`,
/// `assetsDir` as the packaged folder (the default one when empty), headless, no log file.
inline eng::RuntimeOptions withDevice(std::filesystem::path dataDir, std::filesystem::path assetsDir = {}) {
    eng::RuntimeOptions options;
    eng::DeviceOptions device;
    device.dataDir = std::move(dataDir);
    device.assetsDir = std::move(assetsDir);
    device.headless = true;
    device.logToFile = false;
    options.device = std::move(device);
    return options;
}

}  // namespace test
