/*
 * Fills the runtime's service table, then installs the ad mediation on that runtime. The analytics
 * file's path is built from the device's persistent folder, so the device must exist first.
 */
#include "app/session/platform_services.h"

#include "engine/core/runtime.h"
#include "engine/media/media_events.h"
#include "platform/ads_mediation/ads_mediation.h"
#include "platform/analytics_service/analytics_service.h"
#include "platform/messaging/messaging_service.h"

namespace app {

void addPlatformServices(eng::Runtime& runtime, std::uint32_t seed) {
    eng::Services& services = runtime.services();
    services.emplace<eng::MediaEvents>();
    services.emplace<plat::AnalyticsService>(runtime.device().paths().persistent() / plat::AnalyticsService::kFileName,
                                             runtime.log());
    plat::MessagingOptions messaging;
    // The same seed gives the same token seed on each run.
    messaging.tokenSeed = seed;
    services.emplace<plat::MessagingService>(runtime, messaging);
    plat::AdsMediation::install(runtime);
}

}  // namespace app
