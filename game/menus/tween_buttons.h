#pragma once

#include <string>

#include "engine/core/component.h"

/// Slides a menu button into place when its screen starts: one elastic move of 0.5 s along one local
/// axis, after a wait, so buttons with staggered delays arrive one after another.
class tweenButtons : public eng::Component {
public:
    /// The local axis the button moves along: "x", "y" or "z".
    std::string checkAxis;
    /// The coordinate on that axis where the button comes to rest.
    float position = 0;
    /// Seconds of game time before the move begins.
    float delay = 0;

protected:
    void start() override;
};
