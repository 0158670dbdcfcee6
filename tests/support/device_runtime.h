#pragma once

#include <utility>

#include "engine/core/runtime.h"
#include "support/temp_dir.h"

namespace test {

/// Runtime options with device services over `dir`: its "data" folder for the store, its "assets"
/// folder as the packaged one, headless, no log file.
inline eng::RuntimeOptions withDevice(const test::TempDir& dir) {
    eng::RuntimeOptions options;
    eng::DeviceOptions device;
    device.dataDir = dir / "data";
    device.assetsDir = dir / "assets";
    device.headless = true;
    device.logToFile = false;
    options.device = std::move(device);
    return options;
}

}  // namespace test
