/*
 * Draws a random promoted link, fetches its picture and shows it; with switchadicon on, it then
 * keeps sliding to further games. In update one frame stores the drawn link in tempurl and a later
 * one consumes it, starting GetAddPackage, which ends in show. For the rotation,
 * ManageswitchController picks the next game and temporaryload_icon loads it for the child's slot
 * while a timer runs beside them. The flags isNicon and isTransicon bring the two together in
 * switchicontransitionmanager; do_transition then moves the object and rearrangethings opens the
 * next round. The links come from static lists of MarvaneAds.
 */
#include "game/ads/mini_ad_d_icon_script.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/math/scalar.h"
#include "engine/media/mesh.h"
#include "engine/media/renderers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"
#include "game/ads/icon_cache.h"
#include "game/ads/marvane_ads.h"
#include "game/app_settings/a_game_utils.h"

using QuorelAdSdk::MarvaneAds;

namespace {

constexpr float kPixelsPerUnit = 128;
constexpr float kNextIconChoiceDelay = 2, kFirstSwitchDelay = 4;
constexpr float kCloseSeconds = 11;
// The draw that is taken even when it names the game already shown.
constexpr int kMaxRedraws = 12;

bool onAndroid(const eng::Component& component) {
    return component.runtime().device().app().platform() == eng::Platform::Android;
}

}  // namespace

// Only the last extension is cut, so "icons/com.x.game.png" gives "com.x.game". A bare
// "com.x.game" has no slash and comes back whole; without the early return it would be cut to
// "com.x".
std::string MiniADdIcon_script::GetProductName(std::string_view link) {
    if (link.find('/') == std::string_view::npos || link.find('.') == std::string_view::npos) return std::string(link);
    std::string_view name = link.substr(link.rfind('/') + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

void MiniADdIcon_script::OnMiniaddicon() { runtime().device().links().openURL(miniicon_url); }

void MiniADdIcon_script::OnCrossbtn() {
    // A tap while the object is already inactive ends here, so it does not queue a further
    // showing.
    if (!object().activeSelf()) return;
    object().setActive(false);
    invoke(&MiniADdIcon_script::OnthisObject, kCloseSeconds);
}

void MiniADdIcon_script::OnthisObject() { object().setActive(true); }

void MiniADdIcon_script::remapReferences(eng::ReferenceRemap& remap) { remap(child); }

bool MiniADdIcon_script::listIsEmpty() const {
    return onAndroid(*this) ? MarvaneAds::arlist.empty() : MarvaneAds::arrpackages.empty();
}

std::optional<std::string> MiniADdIcon_script::drawLink() {
    if (!onAndroid(*this)) return MarvaneAds::getaddsurlpackage(runtime().random());
    // Tested before the draw, because an empty list has no index that could be returned.
    if (MarvaneAds::arlist.empty()) return std::nullopt;
    const int at = runtime().random().range(0, static_cast<int>(MarvaneAds::arlist.size()));
    return MarvaneAds::arlist[static_cast<std::size_t>(at)];
}

void MiniADdIcon_script::switchOffPictures() {
    if (auto* image = getComponent<eng::Image>()) image->setEnabled(false);
    if (auto* sprite = getComponent<eng::SpriteRenderer>()) sprite->setEnabled(false);
}

void MiniADdIcon_script::start() {
    setUp_ = true;
    checktransition = false;
    recursivecalls = 0;
    if (object().childCount() == 0) {
        switchadicon = false;
    } else {
        child = object().child(0);
        startMarker = transform().localPosition();
        const auto* rect = getComponent<eng::RectTransform>();
        // The slide ends with the local x at minus the object's own width, wherever it began;
        // without a rect the end x is 0.
        endMarker = {rect ? -rect->rect().width : 0.0f, startMarker.y, startMarker.z};
    }
    checkurl = false;
    checkshowadd = true;
    url.clear();
    miniicon_url.clear();
    tempaddpackage.clear();
    switchtempaddpackage.clear();
    // The image or sprite renderer stays off until show has a texture for it, so the picture
    // authored on the object is not seen while the fetch runs.
    switchOffPictures();
    if (!getComponent<eng::Image>() && !getComponent<eng::MeshFilter>() && !getComponent<eng::SpriteRenderer>())
        checkshowadd = false;
    if (MarvaneAds::arlist.empty()) object().setActive(false);
}

void MiniADdIcon_script::onEnable() {
    if (!setUp_) return;  // the first showing is set up by start
    if (MarvaneAds::arlist.empty()) {
        object().setActive(false);
        return;
    }
    if (!checkurl) return;
    // A next picture that is already loaded is slid in at once. Otherwise clearing checkurl and
    // tempurl below sends update back to drawing a new game.
    if (isNicon) {
        switchicontransitionmanager();
        return;
    }
    if (auto* image = getComponent<eng::Image>()) image->setEnabled(false);
    checkurl = false;
    tempurl.clear();
}

void MiniADdIcon_script::update() {
    if (!checkurl) {
        // Reached in a later frame than the draw that filled tempurl. Setting checkurl here keeps
        // the following frames from starting the fetch again.
        if (!tempurl.empty()) {
            url = tempurl;
            tempaddpackage = GetProductName(tempurl);
            checkurl = true;
            miniicon_url = AGameUtils::storePageLink(tempaddpackage);
            if (checkshowadd) {
                startRoutine(GetAddPackage());
            } else {
                object().setActive(false);
                return;
            }
        } else {
            runtime().log().info("Count-" + std::to_string(MarvaneAds::arlist.size()));
            if (!listIsEmpty()) {
                tempurl = drawLink().value_or("");
                if (switchadicon) {
                    // The next game is chosen at 2 s and the slide asked for at 4 s, which leaves
                    // about 2 s for loading. A picture that takes longer is slid in by
                    // temporaryload_icon as soon as it arrives.
                    startRoutine(afterRealSeconds(kNextIconChoiceDelay, &MiniADdIcon_script::ManageswitchController));
                    startRoutine(afterRealSeconds(kFirstSwitchDelay, &MiniADdIcon_script::switchicontransitionmanager));
                }
            }
        }
    }
    if (checktransition) do_transition();
}

eng::Routine MiniADdIcon_script::afterRealSeconds(float seconds, void (MiniADdIcon_script::*step)()) {
    co_await eng::realSeconds(seconds);
    (this->*step)();
}

eng::Routine MiniADdIcon_script::GetAddPackage() {
    eng::Device& device = runtime().device();
    std::optional<game::IconFetch> fetch = game::IconFetch::start(device, tempaddpackage, url);
    if (!fetch) {
        object().setActive(false);
        co_return;
    }
    // The fetch is a local of the coroutine, so the request it holds stays alive through the wait.
    co_await eng::until(*fetch->request);
    if (!fetch->request->succeeded()) {
        runtime().log().info("this run");
        object().setActive(false);
        co_return;
    }
    const std::shared_ptr<eng::Texture> texture = fetch->take(device);
    if (!texture) {
        object().setActive(false);
        co_return;
    }
    show(texture);
}

void MiniADdIcon_script::show(const std::shared_ptr<eng::Texture>& texture) {
    // The branches exclude each other: with a mesh filter present, an image or sprite renderer on
    // the same object is left alone, even when there is no mesh renderer to take the texture.
    if (auto* filter = getComponent<eng::MeshFilter>()) {
        filter->mesh = quadmesh;
        if (auto* renderer = getComponent<eng::MeshRenderer>()) {
            renderer->material.mainTexture = texture;
            renderer->material.shader = eng::kSpriteShader;
        }
    } else if (auto* image = getComponent<eng::Image>()) {
        image->setEnabled(true);
        tempaddsprite = eng::Sprite::whole(texture, kPixelsPerUnit);
        image->sprite = tempaddsprite;
    } else if (auto* sprite = getComponent<eng::SpriteRenderer>()) {
        sprite->setEnabled(true);
        tempaddsprite = eng::Sprite::whole(texture, kPixelsPerUnit);
        sprite->sprite = tempaddsprite;
        sprite->material.shader = eng::kSpriteShader;
    }
}

void MiniADdIcon_script::ManageswitchController() {
    // A loaded picture that still waits for its slide must not be replaced; rearrangethings clears
    // isNicon before it calls here.
    if (isNicon || !switchadicon) return;
    while (std::optional<std::string> drawn = drawLink()) {
        switchurl = *drawn;
        ++recursivecalls;
        const std::string name = GetProductName(switchurl);
        // The count is raised before this test, so after twelve draws of the game already shown
        // the thirteenth is taken whatever it names. That ends the loop when only one game is
        // listed.
        if (name != tempaddpackage || recursivecalls > kMaxRedraws) {
            recursivecalls = 0;
            switchtempaddpackage = name;
            startRoutine(temporaryload_icon());
            return;
        }
    }
}

eng::Routine MiniADdIcon_script::temporaryload_icon() {
    eng::Device& device = runtime().device();
    std::optional<game::IconFetch> fetch = game::IconFetch::start(device, switchtempaddpackage, switchurl);
    if (!fetch) co_return;
    co_await eng::until(*fetch->request);
    const std::shared_ptr<eng::Texture> texture = fetch->take(device);
    if (!texture) {
        // Another draw at once: the next game may be reachable where this one was not.
        ManageswitchController();
        co_return;
    }
    if (getComponent<eng::Image>()) {
        switchtempaddsprite = eng::Sprite::whole(texture, kPixelsPerUnit);
        if (auto* slot = child ? child->getComponent<eng::Image>() : nullptr) slot->sprite = switchtempaddsprite;
    }
    // Set before the manager is called, since it starts the slide only when isNicon is true.
    // isTransicon being set means the timer has already fired and was waiting for this picture.
    isNicon = true;
    if (isTransicon) switchicontransitionmanager();
}

// Called both by the timer and by the finished load, in either order. If the timer comes first,
// only isTransicon is noted; the slide starts once the picture is there too.
void MiniADdIcon_script::switchicontransitionmanager() {
    if (!switchadicon) return;
    if (isNicon) {
        checktransition = true;
        startTime = static_cast<float>(runtime().clock().unscaledTime());
        isTransicon = false;
        journeyLength = eng::distance(startMarker, endMarker);
    } else {
        isTransicon = true;
    }
}

void MiniADdIcon_script::do_transition() {
    const float now = static_cast<float>(runtime().clock().unscaledTime());
    // From x = 50 with a width of 100 the end is -100 and the length 150, so at speed 200 the
    // slide takes 0.75 s; after 0.3 s f is 0.4 and x is -10. A length of zero gives 2, which
    // avoids the division and finishes in this frame.
    const float f = journeyLength > 0 ? (now - startTime) * speed / journeyLength : 2.0f;
    transform().setLocalPosition(eng::Lerp(startMarker, endMarker, eng::Clamp01(f)));
    if (f <= 1) return;
    checktransition = false;
    // The jump back and the takeover of the slot's sprite happen in one call, so no frame shows
    // the old picture back at the start.
    transform().setLocalPosition(startMarker);
    auto* image = getComponent<eng::Image>();
    auto* slot = child ? child->getComponent<eng::Image>() : nullptr;
    if (image && slot) image->sprite = slot->sprite;
    rearrangethings();
}

// The shown package is updated and isNicon cleared before ManageswitchController runs, because it
// compares new draws with the first and returns at once on the second. Until this point a tap
// still opens the previous game's page.
void MiniADdIcon_script::rearrangethings() {
    tempaddpackage = switchtempaddpackage;
    miniicon_url = AGameUtils::storePageLink(tempaddpackage);
    isNicon = false;
    const auto listed =
        std::count_if(MarvaneAds::arlist.begin(), MarvaneAds::arlist.end(),
                      [this](const std::string& link) { return link.find(switchtempaddpackage) != std::string::npos; });
    // The pause grows with the number of listed links that contain the new game's name: one gives
    // 2 s, three give 6 s, none gives no pause.
    startRoutine(afterRealSeconds(2.0f * static_cast<float>(listed), &MiniADdIcon_script::switchicontransitionmanager));
    ManageswitchController();
}
