#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/device/log.h"
#include "game/ads/vorn_quorrel_ads.h"
#include "platform/ads_mediation/ads_mediation.h"
#include "platform/analytics_service/analytics_service.h"
#include "support/device_runtime.h"
#include "support/live_scene.h"
#include "support/temp_dir.h"

namespace test {

/// A call on the ad service and the game time it was made at, counted from the fixture's start.
struct TimedAdCall {
    plat::AdCall call;
    double at;
    bool operator==(const TimedAdCall&) const = default;
};

inline void PrintTo(const TimedAdCall& c, std::ostream* out) { *out << plat::adCallName(c.call) << "@" << c.at; }

/// A running scene with a started ad facade on a runtime with the ad and analytics services; every
/// ad call from then on is kept with its time.
class PlacementAdsTest : public ::testing::Test {
public:
    PlacementAdsTest() {
        runtime.services().emplace<plat::AnalyticsService>(dir / "analytics.jsonl", runtime.log());
        facade = scene.createObject("Vorn_QuorrelAds")->addComponent<Vorn_QuorrelAds>();
        runtime.step();
        startedAt = runtime.clock().time();
        callObserver = ads.called().connect([this](const plat::AdCallRecord& r) {
            calls.push_back(r);
            // Frames are 1/60 s; two decimals tell every wait apart.
            timed.push_back({r.call, std::round((runtime.clock().time() - startedAt) * 100) / 100});
        });
    }
    void TearDown() override { eng::resetStatics(); }

    /// An active object carrying a fresh `T`; its onEnable has run by the time this returns.
    template <class T>
    T* shownWith(const std::string& name, void (*author)(T&) = nullptr) {
        eng::Object* object = scene.createObject(name);
        object->setActive(false);
        T* component = object->addComponent<T>();
        if (author) author(*component);
        object->setActive(true);
        return component;
    }
    void runFor(double seconds) { runtime.step(static_cast<int>(std::lround(seconds * 60))); }
    void forget() {
        calls.clear();
        timed.clear();
    }

    test::TempDir dir;
    eng::Runtime runtime{test::withDevice(dir / "data", dir / "assets")};
    plat::AdsMediation& ads = plat::AdsMediation::install(runtime);
    eng::Scene& scene = test::liveEmptyScene(runtime);
    eng::LogCapture log{runtime.log()};
    Vorn_QuorrelAds* facade = nullptr;
    double startedAt = 0;
    std::vector<plat::AdCallRecord> calls;
    std::vector<TimedAdCall> timed;
    eng::Connection callObserver;
};

}  // namespace test
