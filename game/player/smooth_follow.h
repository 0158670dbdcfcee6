#pragma once

#include <vector>

#include "engine/core/component.h"

namespace eng {
class Object;
}

/// The follow camera: keeps its object (the camera, tagged "MainCamera") behind and above a target,
/// gliding after the target's heading and height and always looking at it.
///
/// The game retargets it constantly (each transformation, take-off and landing, the level opener and
/// the briefing). Switched off, it leaves the camera alone: the motorbike's own camera takes over then.
class SmoothFollow : public eng::Component {
public:
    /// What the camera follows; with none the camera stays where it is.
    eng::Ref<eng::Object> target;
    /// World units behind the target, horizontally.
    float distance = 5;
    /// World units above the target.
    float height = 2;
    /// How fast height and heading close in: the share of the gap closed per second.
    float heightDamping = 2;
    float rotationDamping = 3;
    /// Cleared when a camera starts; nothing else reads it.
    static int cameraSwitch;
    /// Degrees added to the target's heading: the camera sits behind the heading turned by X.
    float X = 0;
    float Y = 0;
    std::vector<eng::Ref<eng::Object>> cameraSwitchView;
    eng::Ref<eng::Object> CivilianHelper;
    /// The targets of the three preset views.
    eng::Ref<eng::Object> truck_camrotation;
    eng::Ref<eng::Object> playercam;
    eng::Ref<eng::Object> playercam1;

    /// Follows `newTarget` from `setdistance` behind and `setheight` above (world units); the camera
    /// glides there through the damping. Called by the sequences, flight and the level's openers.
    void CameraSwitch(eng::Object* newTarget, float setdistance, float setheight);
    /// The mission view: on `playercam` itself.
    void player_cams();
    /// A wide view of `playercam1`, 9 behind and 3 above.
    void player_cams1();
    /// A close view of `truck_camrotation`.
    void Truck_Cam_rotation();

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void start() override;
    /// After the frame's updates, so the target has already moved this frame.
    void lateUpdate() override;
};
