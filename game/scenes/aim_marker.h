#pragma once

#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/math/vec3.h"
#include "engine/ui/vec2.h"

namespace eng {
class Camera;
class Image;
class Object;
class Sprite;
}  // namespace eng

class RoboTransformControler_Vorn17;

namespace game {

/// Where a world point shows on the 1280 x 720 canvas through `camera`; nothing for a point behind
/// the camera or nearer than its near plane.
std::optional<eng::Vec2> canvasPointOf(const eng::Camera& camera, eng::Vec3 world);

/// The crosshair: a reticle on the canvas over the point a rocket from the current form's
/// "rocketnozzle" would strike, the first solid thing along the muzzle's direction within `range`
/// (or the end of that range), looking past rockets and rounds already in flight. Hidden while the game controls are (a
/// transformation, a take-off) and whenever the point is out of view.
class AimMarker : public eng::Component {
public:
    eng::Ref<RoboTransformControler_Vorn17> controller;
    /// The reticle, an element of the aim canvas.
    eng::Ref<eng::Image> reticle;
    /// Shown only while this is.
    eng::Ref<eng::Object> gameControls;
    /// World units along the muzzle: how far a rocket flies.
    float range = 320;

    /// The world point the crosshair marks now, when the current form can fire.
    std::optional<eng::Vec3> aimPoint() const;

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    /// After the camera has moved for this frame.
    void lateUpdate() override;
};

/// The crosshair's picture: a thin ring with four ticks and a dot, white with a dark edge, 48 x 48.
std::shared_ptr<const eng::Sprite> reticleSprite();

}  // namespace game
