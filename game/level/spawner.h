#pragma once

#include "engine/core/component.h"

namespace eng {
class Object;
}

/// Keeps the scene populated: while fewer objects than `ObjectCount` are tagged "Enemy" anywhere in the
/// scene, makes a copy of `ObjectSpawn` every `TimeSpawn` seconds of game time at a random spot 20 units
/// above itself, within `Radiun` of it on each side, at a random size from 5 to 19.
class Spawner : public eng::Component {
public:
    /// The template; nothing is made while it is unset.
    eng::Ref<eng::Object> ObjectSpawn;
    /// Game time of the last copy; the first comes once game time reaches `TimeSpawn`.
    float timeSpawnTemp = 0;
    /// Seconds between two copies.
    float TimeSpawn = 20;
    /// Copies are made only while fewer objects than this are tagged "Enemy".
    float ObjectCount = 0;
    /// Half-width of the square the copies are placed in.
    int Radiun = 0;

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    /// The marker is invisible in play.
    void awake() override;
    void update() override;
};
