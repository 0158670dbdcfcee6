#pragma once

#include "engine/core/component.h"

namespace eng {
class Animator;
}

/// Starts the transformation animation of the robot-to-road-vehicle model it sits on, through the
/// animator bool "start".
class Tranformationplayer : public eng::Component {
public:
    /// The animator on this object, taken when the object first wakes.
    eng::Ref<eng::Animator> anim;

    /// Called by the sequences when the road vehicle appears or the form-to-form sequence begins.
    void play_transformation();
    void off_transformation();

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void awake() override;

private:
    /// The model is hidden for most of a level and may be asked to play before it was ever shown
    /// (and so before it woke): then the animator is looked up at that moment.
    eng::Animator* animator();
};
