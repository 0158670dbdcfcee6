#pragma once

#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "platform/ads_mediation/ad_config.h"

namespace eng {
class Object;
class Runtime;
class Scene;
}  // namespace eng

namespace plat {

class HouseAd;

/// The ads the mediation service draws itself, as canvas objects a player sees once a window exists:
///
/// - a banner: a strip along the bottom of the screen, on its own canvas above the game's ("HouseAdBanner");
/// - a full-screen ad ("HouseAdInterstitial", "HouseAdRewardedVideo"): its own top canvas with a close
///   button ("CloseAd") after a delay of real time;
/// - native and icon ads: content made a child of the given object ("HouseAdNative", "HouseAdIcon").
///
/// Banners and full-screen ads float above the scenes, as a phone's ad views do: they survive scene
/// changes until hidden or closed. Native and icon content goes with the object it was placed on.
class HouseAds {
public:
    static constexpr const char* kCloseButtonName = "CloseAd";
    static constexpr int kBannerSortingOrder = 1000;
    static constexpr int kFullScreenSortingOrder = 1001;
    /// Canvas pixels: the strip's height at the reference canvas size.
    static constexpr float kBannerHeight = 72;

    explicit HouseAds(eng::Runtime& runtime);
    ~HouseAds();
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    /// Replaces the banner, if any, with one for `placement`.
    void showBanner(const AdPlacement& placement);
    void hideBanner();
    /// A full-screen ad with a close button after `closeDelay` seconds of real time. Refused (false)
    /// while one is on screen: a phone shows one at a time.
    bool showFullScreen(const AdPlacement& placement, float closeDelay);
    /// Content on `panel`, replacing earlier content of the same placement there.
    void showNative(eng::Object& panel, const AdPlacement& placement);
    /// Removes the native content of `index` from every panel.
    void hideNative(int index);
    /// An icon on `object`, replacing an earlier icon of the same placement there.
    void showIcon(eng::Object& object, const AdPlacement& placement);
    void removeIcon(const eng::Object& object, int index);
    /// Takes every house ad off the screen (all ads hidden).
    void removeAll();

    /// The house ads on screen, oldest first.
    const std::vector<HouseAd*>& shown() const { return shown_; }
    /// Reports each full-screen ad closed by its button, with its kind and placement index.
    eng::Signal<AdKind, int>& closed() { return closed_; }

private:
    friend class HouseAd;

    /// The scene house ads go into; null (logged) before any scene is loaded.
    eng::Scene* scene();
    eng::Object* makeOverlay(const std::string& name, int sortingOrder);
    HouseAd* adopt(eng::Object& root, AdKind kind, int index, float closeDelay = 0);
    void remove(HouseAd& ad);
    /// Removes every house ad that `match` accepts.
    template <class Match>
    void removeWhere(Match match);
    void forget(HouseAd& ad);
    void onClose(HouseAd& ad);

    eng::Runtime& runtime_;
    std::vector<HouseAd*> shown_;
    eng::Signal<AdKind, int> closed_;
};

}  // namespace plat
