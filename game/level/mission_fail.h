#pragma once

#include "engine/core/component.h"

/// On a trigger volume: the player entering it fails the level through the outcome dialogs on the
/// object tagged "MainCamera". Anything not tagged "Player" passes.
class MissionFail : public eng::Component {
protected:
    void onTriggerEnter(eng::Collider& other) override;
};
