#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/math/vec3.h"
#include "engine/time/routine.h"

namespace eng {
struct Mesh;
class Object;
class Sprite;
class Texture;
}  // namespace eng

/// The cross-promotion icon: a small picture of another game of the maker, drawn from the promoted
/// games' icon links and the icon cache, that opens the game's store page when tapped. With a child
/// object (the slot of the next icon) and `switchadicon` on, it slides to another promoted game every
/// few seconds of real time. Drawn by the first of a mesh filter, a UI image and a sprite renderer that
/// its object carries.
class MiniADdIcon_script : public eng::Component {
public:
    /// Rotate through the promoted games; forced off when the object has no child.
    bool switchadicon = false;
    std::string url;
    /// The store page opened by a tap.
    std::string miniicon_url;
    std::string tempaddpackage;
    /// The quad drawn when the icon is a mesh.
    std::shared_ptr<const eng::Mesh> quadmesh;
    std::string switchtempaddpackage;
    std::string switchurl;
    std::shared_ptr<const eng::Sprite> tempaddsprite;
    std::shared_ptr<const eng::Sprite> switchtempaddsprite;
    bool checkurl = false;
    std::string tempurl;
    bool checkshowadd = false;
    bool isNicon = false;
    bool isTransicon = false;
    eng::Ref<eng::Object> child;
    float journeyLength = 0;
    /// Slide speed in the parent's local units per second of real time.
    float speed = 200;
    float startTime = 0;
    eng::Vec3 startMarker;
    eng::Vec3 endMarker;
    bool checktransition = false;
    int recursivecalls = 0;

    /// Tap on the icon: opens its store page.
    void OnMiniaddicon();
    /// The icon's close button: hides the icon and shows it again 11 s of game time later.
    void OnCrossbtn();
    void OnthisObject();

    /// The package name as the icon reads a link: the last path segment without its extension, or the
    /// link itself when it lacks "/" or ".".
    static std::string GetProductName(std::string_view link);

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void start() override;
    void onEnable() override;
    void update() override;

private:
    /// The links to draw from: the promoted games not installed on Android; the never-filled slots
    /// elsewhere.
    std::optional<std::string> drawLink();
    bool listIsEmpty() const;
    eng::Routine GetAddPackage();
    eng::Routine temporaryload_icon();
    eng::Routine afterRealSeconds(float seconds, void (MiniADdIcon_script::*step)());
    void show(const std::shared_ptr<eng::Texture>& texture);
    void ManageswitchController();
    void switchicontransitionmanager();
    void do_transition();
    void rearrangethings();
    void switchOffPictures();

    bool setUp_ = false;
};
