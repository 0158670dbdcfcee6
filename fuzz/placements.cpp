// The ad service's placements file, ads/placements.json.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/device/log.h"
#include "platform/ads_mediation/ad_config.h"

// Reads the bytes as a placements file for a fixed sample package name, after the log's set-up
// phase has ended; the parsed configuration is dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log log;
    log.endSetUp();
    (void)plat::AdConfig::parse(std::string_view(reinterpret_cast<const char*>(data), size), plat::AdConfig::kFileName,
                                "org.vorn17.game", log);
    return 0;
}
