#pragma once

#include "engine/core/component.h"

namespace eng {
class Object;
}

/// The outcome dialogs of a level, on the object tagged "MainCamera" of the gameplay scene. Other
/// components find it there by tag each time they need it.
///
/// The in-play interface part: the pause button, the remaining-time background, the on-screen game
/// controls and the vehicle controls canvas are hidden and shown together by every transformation,
/// take-off and landing, and by the pause panel and the dialogs. Their active flags are the
/// interface's whole state; the scene's authored flags are its state before the first call.
class GameDialogs_Vorn17 : public eng::Component {
public:
    eng::Ref<eng::Object> btn_Paused;
    eng::Ref<eng::Object> timebg;
    eng::Ref<eng::Object> GameControls;
    /// The vehicle package's controls canvas. Hidden with the rest; never shown from here: the
    /// sequences and the landing show the canvas of the vehicle actually driven.
    eng::Ref<eng::Object> rcccanvas;

    /// Shows the pause button, the time background and the game controls (in that order). Called at
    /// the end of each transformation and climb, on landing, and when play resumes.
    void ShowUI();
    /// Hides the game controls, the pause button, the time background and the vehicle controls canvas
    /// (in that order). Called when a transformation starts, on take-off, and by pause and dialogs.
    void ClearUI();
    /// Hides the pause button alone, while a dialog shows its ad.
    void ShowAdd();
    /// The level is failed (a fail volume was entered).
    void Dia_Failed();

    void remapReferences(eng::ReferenceRemap& remap) override;
};
