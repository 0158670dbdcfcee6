#include "game/scenes/aim_marker.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "engine/math/scalar.h"
#include "engine/media/camera.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "game/scenes/rocket.h"
#include "platform/weapons/projectile.h"

namespace game {

namespace {

constexpr int kMostShotsLookedPast = 8;
// Into the shot's collider, from where a ray sees only what lies beyond it.
constexpr float kStepPastShot = 0.05f;

bool isShot(const eng::Object& object) {
    return object.getComponent<RocketLifetime>() || object.getComponent<plat::Projectile>();
}

}  // namespace

std::optional<eng::Vec2> canvasPointOf(const eng::Camera& camera, eng::Vec3 world) {
    const eng::Transform& view = camera.transform();
    const eng::Quat turn = view.rotation();
    const eng::Vec3 offset = world - view.position();
    const float depth = eng::dot(turn * eng::Vec3::forward(), offset);
    if (depth < camera.nearClipPlane) return std::nullopt;
    constexpr float kWidth = eng::RectTransform::kReferenceWidth, kHeight = eng::RectTransform::kReferenceHeight;
    const float tanHalf = std::tan(camera.fieldOfView * eng::kDeg2Rad / 2);
    const float x = eng::dot(turn * eng::Vec3::right(), offset) / (depth * tanHalf * (kWidth / kHeight));
    const float y = eng::dot(turn * eng::Vec3::up(), offset) / (depth * tanHalf);
    return eng::Vec2{(x + 1) / 2 * kWidth, (y + 1) / 2 * kHeight};
}

std::optional<eng::Vec3> AimMarker::aimPoint() const {
    eng::Object* form = controller ? controller->getcurrent_objplayer() : nullptr;
    eng::Object* nozzle = form ? form->findChild("rocketnozzle") : nullptr;
    if (!nozzle) return std::nullopt;
    const eng::Vec3 start = nozzle->transform().position();
    const eng::Vec3 along = nozzle->transform().forward();
    const eng::PhysicsWorld& physics = eng::PhysicsWorld::of(runtime());
    // Rockets and rounds already on their way lie on the same line: look past them, a few at most.
    eng::Vec3 from = start;
    for (int look = 0; look < kMostShotsLookedPast; ++look) {
        const float left = range - eng::length(from - start);
        const auto hit = physics.raycast(from, along, left, form);
        if (!hit) break;
        if (!isShot(*hit->object)) return hit->point;
        from = hit->point + along * kStepPastShot;
    }
    return start + along * range;
}

void AimMarker::lateUpdate() {
    if (!reticle) return;
    const eng::Camera* camera = eng::Camera::main(scene());
    const bool controlsShown = !gameControls || gameControls->activeInHierarchy();
    const std::optional<eng::Vec3> point = controlsShown && camera ? aimPoint() : std::nullopt;
    const std::optional<eng::Vec2> onCanvas = point ? canvasPointOf(*camera, *point) : std::nullopt;
    const bool inView = onCanvas && eng::RectTransform::kReferenceCanvas.contains(*onCanvas);
    reticle->setEnabled(inView);
    if (!inView) return;
    // The reticle is a root element of its canvas pinned at the bottom-left corner, so its anchored
    // position is the canvas point itself.
    reticle->getComponent<eng::RectTransform>()->setAnchoredPosition(*onCanvas);
}

void AimMarker::remapReferences(eng::ReferenceRemap& remap) {
    remap(controller);
    remap(reticle);
    remap(gameControls);
}

std::shared_ptr<const eng::Sprite> reticleSprite() {
    constexpr int kSide = 48;
    auto texture = std::make_shared<eng::Texture>(kSide, kSide);
    const eng::Texture::Rgba white{255, 255, 255, 235}, edge{10, 12, 16, 170};
    const float half = kSide / 2.0f;
    // Distance from the mark's lines: the ring, four ticks pointing in, the centre dot.
    auto onMark = [&](float x, float y, float width) {
        const float r = std::hypot(x, y);
        const bool ring = std::abs(r - 15) <= width;
        const bool tick = (std::abs(x) <= width && std::abs(y) >= 9 && std::abs(y) <= 22) ||
                          (std::abs(y) <= width && std::abs(x) >= 9 && std::abs(x) <= 22);
        return ring || tick || r <= width + 0.5f;
    };
    for (int py = 0; py < kSide; ++py) {
        for (int px = 0; px < kSide; ++px) {
            const float x = px + 0.5f - half, y = py + 0.5f - half;
            if (onMark(x, y, 1.0f))
                texture->setPixel(px, py, white);
            else if (onMark(x, y, 2.2f))
                texture->setPixel(px, py, edge);
        }
    }
    return eng::Sprite::whole(std::move(texture), 100);
}

}  // namespace game
