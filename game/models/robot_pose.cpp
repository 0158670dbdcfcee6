#include "game/models/robot_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/math/scalar.h"
#include "engine/media/animator.h"
#include "game/models/models.h"

namespace game {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// How fast the pose blends in and out, in shares of the full blend per second: a stride builds up
// in a quarter second, the aiming arm snaps up faster than it comes down.
constexpr float kStrideRate = 4;
constexpr float kFlightRate = 3;
constexpr float kAimUpRate = 12;
constexpr float kAimDownRate = 5;

// The flying pose: legs trailing behind, arms held out from the body (degrees).
constexpr float kFlightLegTrail = 18;
constexpr float kFlightArmSpread = 22;

// The aiming arm points straight ahead; each shot kicks it up a little, for a moment.
constexpr float kAimPitch = -90;
constexpr float kRecoilPitch = -14;
constexpr float kRecoilSeconds = 0.15f;

void turn(eng::Object* joint, float pitch, float roll = 0) {
    if (joint) joint->transform().setLocalEulerAngles({pitch, 0, roll});
}

}  // namespace

void RobotPose::awake() {
    eng::Object& root = object();
    hips_ = {root.findChild(kRobotHipLeft), root.findChild(kRobotHipRight)};
    shoulders_ = {root.findChild(kRobotShoulderLeft), root.findChild(kRobotShoulderRight)};
}

void RobotPose::lateUpdate() {
    follow(runtime().clock().deltaTime());
    apply();
}

void RobotPose::follow(float dt) {
    float stick = 0;
    bool flying = false;
    if (animator) {
        flying = animator->getBool("flymode");
        const float h = animator->getFloat("horizontal");
        const float v = animator->getFloat("vertical");
        // Turning on the spot steps too; pulling the stick back walks backwards.
        if (!flying) stick = std::min(1.0f, std::hypot(h, v)) * (v < 0 ? -1.0f : 1.0f);
        if (animator->isTriggerSet("fireplay")) {
            animator->resetTrigger("fireplay");
            fireLeft_ = fireSeconds;
            sinceShot_ = 0;
        }
    }
    phase_ = eng::Repeat(phase_ + kTwoPi * cyclesPerSecond * stick * dt, kTwoPi);
    stride_ = eng::MoveTowards(stride_, std::abs(stick), kStrideRate * dt);
    flight_ = eng::MoveTowards(flight_, flying ? 1.0f : 0.0f, kFlightRate * dt);
    fireLeft_ = std::max(0.0f, fireLeft_ - dt);
    sinceShot_ += dt;
    aim_ = isFiring() ? eng::MoveTowards(aim_, 1, kAimUpRate * dt) : eng::MoveTowards(aim_, 0, kAimDownRate * dt);
}

void RobotPose::apply() const {
    // Legs and arms swing in opposition: the left leg goes forward with the right arm.
    const float swing = std::sin(phase_) * stride_;
    const float trail = kFlightLegTrail * flight_;
    const float spread = kFlightArmSpread * flight_;
    turn(hips_[Left], -legSwing * swing + trail);
    turn(hips_[Right], legSwing * swing + trail);
    turn(shoulders_[Left], armSwing * swing, -spread);
    const float recoil = kRecoilPitch * std::max(0.0f, 1 - sinceShot_ / kRecoilSeconds);
    turn(shoulders_[Right], eng::Lerp(-armSwing * swing, kAimPitch + recoil, aim_), spread * (1 - aim_));
}

void RobotPose::remapReferences(eng::ReferenceRemap& remap) {
    remap(animator);
    for (auto& joint : hips_) remap(joint);
    for (auto& joint : shoulders_) remap(joint);
}

}  // namespace game
