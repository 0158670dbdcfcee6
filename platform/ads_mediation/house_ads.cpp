#include "platform/ads_mediation/house_ads.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/ads_mediation/house_ad.h"

namespace plat {
namespace {

// The house style: dark strips and screens with light type, so they read as ads over any scene.
constexpr eng::Color kBannerColor{0.13f, 0.15f, 0.20f, 0.95f};
constexpr eng::Color kFullScreenColor{0.05f, 0.06f, 0.10f, 0.96f};
constexpr eng::Color kNativeColor{0.94f, 0.93f, 0.89f, 1.0f};
constexpr eng::Color kIconColor{0.96f, 0.55f, 0.10f, 1.0f};
constexpr eng::Color kCloseColor{0.80f, 0.20f, 0.20f, 1.0f};
constexpr eng::Color kCardColor{0.16f, 0.19f, 0.27f, 1.0f};
constexpr eng::Color kBadgeColor{1.0f, 0.80f, 0.20f, 1.0f};
constexpr eng::Color kLightText{1, 1, 1, 1};
constexpr eng::Color kDarkText{0.1f, 0.1f, 0.1f, 1};

struct Layout {
    eng::Vec2 anchorMin{0, 0};
    eng::Vec2 anchorMax{1, 1};
    eng::Vec2 pivot{0.5f, 0.5f};
    eng::Vec2 sizeDelta{0, 0};
    eng::Vec2 position{0, 0};
};

eng::Object* uiObject(eng::Scene& scene, std::string name, eng::Object* parent, const Layout& layout) {
    eng::Object* object = scene.createObject(std::move(name), parent);
    auto* rect = object->addComponent<eng::RectTransform>();
    rect->anchorMin = layout.anchorMin;
    rect->anchorMax = layout.anchorMax;
    rect->pivot = layout.pivot;
    rect->sizeDelta = layout.sizeDelta;
    rect->setAnchoredPosition(layout.position);
    return object;
}

void paint(eng::Object& object, eng::Color color) { object.addComponent<eng::Image>()->color = color; }

void label(eng::Scene& scene, eng::Object& parent, std::string text, int fontSize, eng::Color color) {
    auto* t = uiObject(scene, "Label", &parent, {})->addComponent<eng::Text>();
    t->setText(std::move(text));
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = eng::TextAnchor::MiddleCenter;
}

std::string headline(const AdPlacement& placement) { return "Ad: " + placement.label; }

// The yellow "AD" tag on every house ad, so a player never takes one for a screen of the game.
void badge(eng::Scene& scene, eng::Object& parent, const Layout& layout) {
    eng::Object* tag = uiObject(scene, "Badge", &parent, layout);
    paint(*tag, kBadgeColor);
    label(scene, *tag, "AD", 20, kDarkText);
}

}  // namespace

HouseAds::HouseAds(eng::Runtime& runtime) : runtime_(runtime) {}

HouseAds::~HouseAds() {
    for (HouseAd* ad : shown_) ad->owner_ = nullptr;
}

eng::Scene* HouseAds::scene() {
    eng::Scene* scene = runtime_.activeScene();
    if (!scene) runtime_.log().warning("Ads mediation: no scene is loaded yet; the house ad is not shown");
    return scene;
}

eng::Object* HouseAds::makeOverlay(const std::string& name, int sortingOrder) {
    eng::Scene* target = scene();
    if (!target) return nullptr;
    eng::Object* root = uiObject(*target, name, nullptr, {});
    root->addComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    root->setSurvivesSceneChange(true);
    return root;
}

HouseAd* HouseAds::adopt(eng::Object& root, AdKind kind, int index, float closeDelay) {
    HouseAd* ad = root.addComponent<HouseAd>(*this, kind, index, closeDelay);
    shown_.push_back(ad);
    return ad;
}

void HouseAds::showBanner(const AdPlacement& placement) {
    hideBanner();
    eng::Object* root = makeOverlay("HouseAdBanner", kBannerSortingOrder);
    if (!root) return;
    adopt(*root, AdKind::Banner, placement.index);
    eng::Scene& s = root->scene();
    eng::Object* strip = uiObject(s, "Strip", root, {{0, 0}, {1, 0}, {0.5f, 0}, {0, kBannerHeight}});
    paint(*strip, kBannerColor);
    label(s, *strip, headline(placement), 28, kLightText);
    badge(s, *strip, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {52, 32}, {16, 0}});
}

void HouseAds::hideBanner() {
    removeWhere([](const HouseAd& ad) { return ad.kind() == AdKind::Banner; });
}

bool HouseAds::showFullScreen(const AdPlacement& placement, float closeDelay) {
    const bool busy = std::any_of(shown_.begin(), shown_.end(), [](const HouseAd* ad) {
        return ad->kind() == AdKind::Interstitial || ad->kind() == AdKind::Rewarded;
    });
    if (busy) return false;
    const bool rewarded = placement.kind == AdKind::Rewarded;
    eng::Object* root = makeOverlay(rewarded ? "HouseAdRewardedVideo" : "HouseAdInterstitial", kFullScreenSortingOrder);
    if (!root) return false;
    HouseAd* ad = adopt(*root, placement.kind, placement.index, closeDelay);
    eng::Scene& s = root->scene();
    paint(*uiObject(s, "Backdrop", root, {}), kFullScreenColor);
    // A card in the middle, as an ad network's creative sits on its dimmed page.
    eng::Object* card = uiObject(s, "Card", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 420}});
    paint(*card, kCardColor);
    badge(s, *card, {{0, 1}, {0, 1}, {0, 1}, {60, 36}, {20, -20}});
    label(s, *root, (rewarded ? "Rewarded video\n" : "") + headline(placement), 48, kLightText);
    // Top right, as phones place it; hidden until the ad has had its seconds.
    eng::Object* close = uiObject(s, kCloseButtonName, root, {{1, 1}, {1, 1}, {1, 1}, {80, 80}, {-24, -24}});
    paint(*close, kCloseColor);
    close->addComponent<eng::Button>()->onClick.bind(ad, &HouseAd::close);
    label(s, *close, "X", 40, kLightText);
    close->setActive(false);
    return true;
}

void HouseAds::showNative(eng::Object& panel, const AdPlacement& placement) {
    removeWhere([&](const HouseAd& ad) {
        return ad.kind() == AdKind::Native && ad.index() == placement.index && ad.host() == &panel;
    });
    eng::Scene& s = panel.scene();
    // Inset from the panel's edges and clear of its top band, where panels keep their title and close
    // button: the content is drawn over the panel's own children.
    eng::Object* root = uiObject(s, "HouseAdNative", &panel, {{0.06f, 0.06f}, {0.94f, 0.80f}});
    adopt(*root, AdKind::Native, placement.index);
    paint(*root, kNativeColor);
    label(s, *root, "Sponsored\n" + placement.label, 30, kDarkText);
}

void HouseAds::hideNative(int index) {
    removeWhere([&](const HouseAd& ad) { return ad.kind() == AdKind::Native && ad.index() == index; });
}

void HouseAds::showIcon(eng::Object& object, const AdPlacement& placement) {
    removeIcon(object, placement.index);
    eng::Scene& s = object.scene();
    eng::Object* root = uiObject(s, "HouseAdIcon", &object, {});
    adopt(*root, AdKind::Icon, placement.index);
    paint(*root, kIconColor);
    label(s, *root, "AD", 24, kLightText);
}

void HouseAds::removeIcon(const eng::Object& object, int index) {
    removeWhere(
        [&](const HouseAd& ad) { return ad.kind() == AdKind::Icon && ad.index() == index && ad.host() == &object; });
}

void HouseAds::removeAll() {
    removeWhere([](const HouseAd&) { return true; });
}

template <class Match>
void HouseAds::removeWhere(Match match) {
    std::vector<HouseAd*> doomed;
    for (HouseAd* ad : shown_)
        if (match(*ad)) doomed.push_back(ad);
    for (HouseAd* ad : doomed) remove(*ad);
}

void HouseAds::remove(HouseAd& ad) {
    forget(ad);
    ad.owner_ = nullptr;
    ad.object().scene().destroy(&ad.object());
}

void HouseAds::forget(HouseAd& ad) { std::erase(shown_, &ad); }

void HouseAds::onClose(HouseAd& ad) {
    const AdKind kind = ad.kind();
    const int index = ad.index();
    remove(ad);
    closed_.emit(kind, index);
}

}  // namespace plat
