#pragma once

#include "engine/core/component.h"

namespace eng {
class Object;
}

/// The level opener, on an object of its own in the gameplay scene: as the scene comes up it points the
/// follow camera at the opening view, switches the level timer on, shows the in-play interface and
/// switches its own object off, so it acts once per loaded scene.
class Start_game : public eng::Component {
public:
    /// What the camera looks at in the opening view, from 27.5 behind and 10 above.
    eng::Ref<eng::Object> maincam;

    /// The opening step, public for a skip button.
    void stopstartanim();

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    /// On creation, so the first frame of the level already shows the opening view and the time.
    void awake() override;
};
