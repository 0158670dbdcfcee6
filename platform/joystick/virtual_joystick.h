#pragma once

#include <string>

#include "engine/base/signal.h"
#include "engine/core/component.h"
#include "engine/ui/vec2.h"

namespace plat {

/// What the vertical axis of a joystick does to its controlled object.
enum class VerticalAxis {
    Forward,   ///< moves it along its own forward (Z) axis: walking, flying ahead
    Altitude,  ///< moves it along the world's up (Y) axis: climbing and sinking in flight
};

/// An on-screen stick, known by the name of its object. While it is held away from its rest it moves
/// its controlled object every frame (vertical axis as set up, horizontal axis turning it about the
/// world's Y axis) and raises `moved`; letting go raises `moveEnded`.
///
/// It is held by pointer drags inside its RectTransform, by keys, or by the headless driver (`hold`,
/// `release`). The axis is clamped to the unit circle.
class VirtualJoystick : public eng::Component {
public:
    /// The joystick's name (its object's) and its axis, each of x and y in -1..1.
    using Event = eng::Signal<std::string, eng::Vec2>;
    /// Raised every frame, after the controlled object moved, while a joystick is held off its rest.
    static Event& moved();
    /// Raised when a joystick is let go (or hidden while held), with its axis back at rest (0, 0).
    static Event& moveEnded();
    /// Adds a listener for every joystick of the process, for as long as the connection lives.
    static eng::Connection subscribeMoved(Event::Slot slot) { return moved().connect(std::move(slot)); }
    static eng::Connection subscribeMoveEnded(Event::Slot slot) { return moveEnded().connect(std::move(slot)); }

    /// The object the stick moves (may be absent: the stick then only raises its events).
    eng::Ref<eng::Object> controlled;
    VerticalAxis verticalAxis = VerticalAxis::Forward;
    /// World units per second at full vertical deflection.
    float verticalSpeed = 5;
    /// Degrees per second about the world's Y axis at full horizontal deflection.
    float turnSpeed = 90;

    VirtualJoystick() = default;
    /// A copy has the set-up and is not held.
    VirtualJoystick(const VirtualJoystick& other)
        : Component(other),
          controlled(other.controlled),
          verticalAxis(other.verticalAxis),
          verticalSpeed(other.verticalSpeed),
          turnSpeed(other.turnSpeed) {}

    const std::string& name() const;
    eng::Vec2 axis() const { return axis_; }
    bool isHeld() const { return held_; }

    /// Holds the stick at `axis` (clamped to the unit circle) until `release`; the driver's `stick`.
    void hold(eng::Vec2 axis);
    /// Lets go: the axis returns to rest and `moveEnded` is raised, if it was held.
    void release();
    /// Keys held right now (arrows or WASD): any of them holds the stick that way, none releases it.
    void setKeys(bool up, bool down, bool left, bool right);
    /// A pointer pressed at a canvas point: takes hold when the point is on the stick's rectangle.
    /// Returns whether it did.
    bool pointerDown(eng::Vec2 canvasPoint);
    /// The holding pointer moved: the axis is its offset from the rectangle's centre over half the
    /// rectangle's smaller side.
    void drag(eng::Vec2 canvasPoint);
    void pointerUp() { release(); }

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void update() override;
    void onDisable() override;

private:
    /// The axis for a canvas point, or nothing when the object has no rectangle.
    bool axisAt(eng::Vec2 canvasPoint, eng::Vec2& out) const;

    eng::Vec2 axis_;
    bool held_ = false;
};

}  // namespace plat
