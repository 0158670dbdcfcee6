/*
 * Walks the promoted games' links by position and fills the icon cache one download at a time.
 * loadAddsicon sets the link and package for the current position and starts the routine, which
 * reads them as members; the routine then calls next, which advances and starts over. The walk
 * stops at the end of the list, at a link without a package name, or at a failed download.
 */
#include "game/ads/load_ad_icon.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_singleton.h"
#include "engine/device/device.h"
#include "game/ads/icon_cache.h"
#include "game/ads/marvane_ads.h"
#include "game/ads/utils_sdk.h"

using QuorelAdSdk::MarvaneAds;
using QuorelAdSdk::UtilsSdk;

// No reset between runs: the reference reads as absent once its object goes with the run's scenes.
eng::Ref<LoadAdIcon> LoadAdIcon::instance_;

void LoadAdIcon::awake() {
    if (!eng::registerSingleton(instance_, *this)) return;
    iterateicon = 0;
    object().setSurvivesSceneChange(true);
}

void LoadAdIcon::loadAddsicon() {
    try {
        const bool android = runtime().device().app().platform() == eng::Platform::Android;
        const std::vector<std::string>& links = android ? MarvaneAds::arlist : MarvaneAds::arrpackages;
        if (iterateicon < 0 || static_cast<std::size_t>(iterateicon) >= links.size()) return;
        url = links[static_cast<std::size_t>(iterateicon)];
        // A link without both "/" and "." yields no name; the throw lands in the catch below and
        // the walk stops there, as next is not called.
        const std::optional<std::string> package = MarvaneAds::GetProductName(url);
        if (!package) throw std::runtime_error("no package name in the link");
        tempaddpackage = *package;
        startRoutine(Temp_atbackend_GetAddPackage());
    } catch (const std::exception&) {
        UtilsSdk::logError("LoadAdIcon Not Loaded");
    }
}

void LoadAdIcon::next() {
    ++iterateicon;
    loadAddsicon();
}

eng::Routine LoadAdIcon::Temp_atbackend_GetAddPackage() {
    eng::Device& device = runtime().device();
    const std::optional<std::filesystem::path> file = game::IconCache::fileOf(device, tempaddpackage);
    // A refused name costs only its own icon: the walk goes on with the following link.
    if (!file) {
        co_await eng::nextFrame();
        next();
        co_return;
    }
    std::error_code ignored;
    if (std::filesystem::exists(*file, ignored)) {
        UtilsSdk::logError("LoadAdIcon   iterateicon    " + std::to_string(iterateicon) + "tempaddpackage   " +
                           tempaddpackage);
        // One frame per cached icon spreads the file checks out: ten cached icons in a row take at
        // least ten frames.
        co_await eng::nextFrame();
        next();
        co_return;
    }
    const std::unique_ptr<eng::Request> download = device.requests().web(url);
    co_await eng::until(*download);
    if (!download->succeeded()) {
        UtilsSdk::logInfo("Internet not connected-- couldnot find icon");
        // Leaving without next ends the walk, and iterateicon stays at the link that failed.
        co_return;
    }
    // Only a picture of a sane size goes into the cache, which every later showing trusts unchecked.
    if (game::IconCache::decode(device, download->bytes(), url))
        game::IconCache::store(device, *file, download->bytes());
    next();
}
