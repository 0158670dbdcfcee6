/*
 * Sets up the state shared by the mediation and house ad tests, which derive from it or use it as
 * their fixture. The constructor registers the scenes, builds the service from parsed text and
 * loads the menu, so a test can show ads from its first line. Tests then act through ads, advance
 * the runtime and compare shown() with the expected list.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/device/log.h"
#include "engine/ui/rect_transform.h"
#include "platform/ads_mediation/ads_mediation.h"
#include "platform/ads_mediation/house_ad.h"

namespace test {

// A running menu scene with a panel and two icon spots, a second scene to switch to, and a mediation
// service with a placement of every format.
struct AdsWorld : ::testing::Test {
    // The order of members matters: the capture and the service are built on the runtime, so it
    // comes first and is destroyed last.
    eng::Runtime runtime;
    eng::LogCapture capture{runtime.log()};
    std::unique_ptr<plat::AdsMediation> ads;

    // Both scenes hold objects of the same names, so a lookup still succeeds after a scene change
    // and an ad left behind would be noticed.
    AdsWorld() {
        for (const char* name : {"Menu", "Level"}) {
            runtime.scenes().addScene(name, [](eng::Scene& s) {
                for (const char* object : {"NativePanel", "LoadAdIcon", "OtherIcon"})
                    s.createObject(object)->addComponent<eng::RectTransform>();
            });
        }
        eng::Log quiet;
        ads = std::make_unique<plat::AdsMediation>(runtime, plat::AdConfig::parse(R"({
            "more_apps_link": "market://search?q=pub:Maker",
            "rate_us_link": "market://details?id={package}",
            "placements": [
              {"index": 0, "kind": "banner", "label": "Splash"},
              {"index": 1, "kind": "banner", "label": "Menu"},
              {"index": 1, "kind": "interstitial", "label": "Menu"},
              {"index": 2, "kind": "native", "label": "Panel"},
              {"index": 3, "kind": "icon", "label": "Icon"},
              {"index": 4, "kind": "rewarded", "label": "Bonus"}]})",
                                                                                  "test", "org.vorn17.test", quiet));
        runtime.scenes().loadScene("Menu");
        runtime.step();
    }

    // Dereferences the active scene, so one must be loaded.
    eng::Scene& scene() { return *runtime.activeScene(); }
    eng::Object* object(const char* name) { return scene().find(name); }
    /// "kind:index" of every house ad on screen, oldest first.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const plat::HouseAd* ad : ads->houseAds().shown())
            out.push_back(std::string(plat::adKindName(ad->kind())) + ":" + std::to_string(ad->index()));
        return out;
    }
};

}  // namespace test
