#pragma once

#include <memory>
#include <string>

#include "engine/base/signal.h"
#include "engine/core/component.h"
#include "engine/ui/vec2.h"

namespace eng {
class Animator;
class AudioSource;
class Object;
struct AudioClip;
}  // namespace eng

/// Sits on the robot's form object and makes its walk show: it hands the on-screen stick's direction
/// and the flight state to the robot's animator ("horizontal", "vertical", "flymode") and loops the
/// footstep sound while the stick is dragged on the ground. The stick itself moves the robot.
///
/// Footsteps go by `soundcheck`, which starts true: the first drag after the robot appears is silent
/// and its release only clears the flag; from then on each drag starts the loop once and each release
/// stops it.
class JoyStickHandler : public eng::Component {
public:
    /// The scene's "playerjoystick", found when the robot wakes.
    eng::Ref<eng::Object> joystick;
    /// The animator on the robot, found when it wakes.
    eng::Ref<eng::Animator> anim;
    std::shared_ptr<const eng::AudioClip> footstepsound;
    eng::Ref<eng::AudioSource> audio;
    /// True while the footstep loop counts as playing; set when the robot wakes.
    bool soundcheck = true;

    JoyStickHandler() = default;
    /// A copy has the set-up and listens once it is switched on.
    JoyStickHandler(const JoyStickHandler& other)
        : Component(other),
          joystick(other.joystick),
          anim(other.anim),
          footstepsound(other.footstepsound),
          audio(other.audio),
          soundcheck(other.soundcheck) {}

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void onMoved(const std::string& stick, eng::Vec2 axis);
    void onMoveEnded(const std::string& stick, eng::Vec2 axis);
    void startFootsteps();
    void stopFootsteps();

    eng::Connection moved_;
    eng::Connection moveEnded_;
};
