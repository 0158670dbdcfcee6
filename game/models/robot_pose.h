#pragma once

#include <array>

#include "engine/core/component.h"

namespace eng {
class Animator;
class Object;
}  // namespace eng

namespace game {

/// Moves the robot model's limbs after the parameters of the robot's animator, the way its animation
/// set would: sits on the model's root (the object `buildModel` built the robot on) and turns the hip
/// and shoulder joints in `lateUpdate`, after the frame's input has set the parameters.
///
/// - Walking: "horizontal" and "vertical" (the stick) drive a walk cycle, legs and arms swinging in
///   opposition; how far the stick is pushed sets both the pace and the swing, and a stick pulled back
///   runs the cycle backwards. Let go, the limbs settle back to standing.
/// - Flying: while "flymode" is set the walk stops (the stick steers the flight, not the legs): the
///   legs trail and the arms spread.
/// - Firing: each "fireplay" trigger is taken (reset) as the start of a shot: the right arm swings up
///   to point ahead, kicks once and comes down again after `fireSeconds`.
/// Everything runs on the game clock, so a paused game holds the pose.
class RobotPose : public eng::Component {
public:
    /// The robot's animator, whose parameters are read; with none the robot stands still.
    eng::Ref<eng::Animator> animator;
    /// Full walk cycles (a step with each leg) per second at full stick.
    float cyclesPerSecond = 1.1f;
    /// Degrees either way the legs and arms swing at full stick.
    float legSwing = 30;
    float armSwing = 24;
    /// Seconds the aiming arm stays up after each shot.
    float fireSeconds = 0.6f;

    /// The walk cycle's phase, radians in [0, 2 pi).
    float walkPhase() const { return phase_; }
    /// True while the firing pose is held.
    bool isFiring() const { return fireLeft_ > 0; }

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void awake() override;
    void lateUpdate() override;

private:
    enum Side { Left, Right };

    /// Eases the blends toward what the parameters ask for, over `dt` seconds.
    void follow(float dt);
    void apply() const;

    std::array<eng::Ref<eng::Object>, 2> hips_;
    std::array<eng::Ref<eng::Object>, 2> shoulders_;
    float phase_ = 0;
    float stride_ = 0;  // 0 standing .. 1 a full stride
    float flight_ = 0;  // 0 on foot .. 1 the flying pose
    float aim_ = 0;     // 0 arm down .. 1 pointing ahead
    float fireLeft_ = 0;
    float sinceShot_ = 1e9f;
};

}  // namespace game
