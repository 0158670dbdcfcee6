#include "game/ads/native_panel.h"

#include <exception>
#include <string>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/device/log.h"
#include "platform/analytics_service/analytics_service.h"

void NativePanel::remapReferences(eng::ReferenceRemap& remap) { remap(Cross); }

void NativePanel::onEnable() { startRoutine(ActiveCrossButton()); }

void NativePanel::onDisable() {
    if (Cross) Cross->setActive(false);
}

eng::Routine NativePanel::ActiveCrossButton() {
    co_await eng::seconds(kCrossDelay);
    if (Cross) Cross->setActive(true);
    reportShown();
}

void NativePanel::reportShown() {
    // Straight to the service, without the analytics facade's own log lines; a failure is logged and
    // the panel stays closable.
    try {
        const std::string name = kEventPrefix + std::to_string(runtime().scenes().activeSceneIndex());
        runtime().services().get<plat::AnalyticsService>().sendEvent(name);
    } catch (const std::exception& e) {
        runtime().log().error(e.what());
    }
}
