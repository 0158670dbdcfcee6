/*
 * Runs LoadAdIcon against the test's own server and checks which icons end up in the persistent
 * directory. The tests serve pictures or leave them out, put the links in MarvaneAds::arlist,
 * start the walk with loadAddsicon and let frames settle before looking at the files, the requests
 * and the log.
 */
#include "game/ads/load_ad_icon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/ads/marvane_ads.h"
#include "promo_world.h"

namespace {

using QuorelAdSdk::MarvaneAds;
namespace fs = std::filesystem;

// Resolved from this source file's own path, so moving the file to another depth breaks the three
// steps up.
const fs::path kShippedIcons = fs::path(__FILE__).parent_path() / "../../../assets/promo/icons";

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The pre-loader walking a list of icon links served by the test's server.
class IconPreloader : public test::PromoWorld {
protected:
    void preload(const std::vector<std::string>& packages) {
        begin();
        for (const std::string& package : packages) MarvaneAds::arlist.push_back(url("/icons/" + package + ".png"));
        load([this](eng::Scene& scene) { preloader = scene.createObject("LoadAdIcon")->addComponent<LoadAdIcon>(); });
        preloader->loadAddsicon();
        settle(20);
    }
    void serveIcon(const std::string& package, std::string bytes = {}) {
        // With no bytes given, one shipped picture stands in for whichever package is asked for;
        // the cache file takes its name from the link, not from the picture.
        serve("/icons/" + package + ".png",
              bytes.empty() ? readFile(kShippedIcons / "org.vorn17.skyracer.png") : bytes);
    }
    bool isCached(const std::string& package) {
        return fs::exists(runtime->device().paths().persistent() / (package + ".png"));
    }

    eng::Ref<LoadAdIcon> preloader;
};

TEST_F(IconPreloader, CachesEveryIconOnceAndSkipsThoseAlreadyCached) {
    serveIcon("com.a.one");
    serveIcon("com.a.two");
    preload({"com.a.one", "com.a.two"});
    EXPECT_TRUE(isCached("com.a.one"));
    EXPECT_TRUE(isCached("com.a.two"));
    EXPECT_EQ(preloader->iterateicon, 2);

    // Taken before end(), because the second run must add nothing to it while the cached files
    // stay on disk.
    const std::size_t downloads = requested().size();
    end();
    preload({"com.a.one", "com.a.two"});
    EXPECT_EQ(requested().size(), downloads) << "a second run finds both in the cache";
    EXPECT_EQ(linesWith("LoadAdIcon   iterateicon    "), 2u);
}

// com.a.missing is not served but com.a.two is, so the second one's absence from the cache shows
// that the walk stopped at the first link.
TEST_F(IconPreloader, AFailedDownloadEndsTheWalkForTheRun) {
    serveIcon("com.a.two");
    preload({"com.a.missing", "com.a.two"});
    EXPECT_EQ(linesWith("Internet not connected-- couldnot find icon"), 1u);
    EXPECT_FALSE(isCached("com.a.two"));
}

TEST_F(IconPreloader, AnIconThatIsNotAPictureIsRefusedAndTheWalkGoesOn) {
    serveIcon("com.a.bad", "<html>placeholder</html>");
    serveIcon("com.a.good");
    preload({"com.a.bad", "com.a.good"});
    EXPECT_EQ(linesWith("is not a picture"), 1u);
    EXPECT_FALSE(isCached("com.a.bad"));
    EXPECT_TRUE(isCached("com.a.good"));
}

// A count of 1 alone could also mean that the newer copy won, so the reference to the first one is
// checked too.
TEST_F(IconPreloader, OneSurvivesSceneChangesAndALaterSceneCopyGivesWay) {
    preload({});
    runtime->scenes().addScene("Next",
                               [](eng::Scene& scene) { scene.createObject("LoadAdIcon")->addComponent<LoadAdIcon>(); });
    runtime->scenes().loadScene("Next");
    settle(3);
    int found = 0;
    runtime->activeScene()->forEachObject(
        [&](eng::Object& object) { found += object.getComponent<LoadAdIcon>() ? 1 : 0; });
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(preloader) << "the first one is the one left";
}

}  // namespace
