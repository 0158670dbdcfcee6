#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec3.h"

namespace eng {
class AudioSource;
class Object;
class RigidBody;
class Text;
struct AudioClip;
}  // namespace eng

namespace plat {
class BikeCamera;
class VirtualJoystick;
}  // namespace plat

class GameDialogs_Vorn17;
class SmoothFollow;

/// Knows which of the five form objects is the player, starts a level, and plays every change of
/// form, take-off and landing. One per gameplay scene, on the object tagged "controls"; other code
/// finds it by that tag.
///
/// A form is known by its object's name ("robot", "car" or "truck", "bike", "helicopter", "plane");
/// every form branch compares names, so an object with any other name takes no branch. The camera
/// object ("MainCamera") is looked up at each use for the follow camera, the motorbike's camera and
/// the in-play interface. Every referenced object belongs to the scene: this component never makes
/// or destroys one, and leaves out whatever step touches an object the scene does not have.
class RoboTransformControler_Vorn17 : public eng::Component {
public:
    /// True while a sequence shows a transformation model, so the effect objects stay hidden.
    bool check = false;
    eng::Ref<eng::Object> Animrobot;
    /// The robot-to-road-vehicle model, with its Tranformationplayer.
    eng::Ref<eng::Object> robotTransform;
    /// Shown for 2 s when the plane or helicopter is asked for in a level that does not have them.
    eng::Ref<eng::Object> UnlockHeliplane_text;
    /// The form objects: robot, road vehicle, motorbike, helicopter, plane (see FormIndex).
    std::vector<eng::Ref<eng::Object>> players;
    /// [0] the robot's follow target, [1] the viewpoint the camera watches a transformation from.
    std::vector<eng::Ref<eng::Object>> playercams;
    /// [0] the road vehicle's controls, [1] the motorbike's.
    std::vector<eng::Ref<eng::Object>> playercanvas;
    std::vector<eng::Ref<eng::Object>> transformeffects;
    /// [0] the take-off button, [1] the land button.
    std::vector<eng::Ref<eng::Object>> flyuibtns;
    /// The hover button (`off_playertranslate`), shown only while the form flies ahead.
    eng::Ref<eng::Object> hoverButton;
    /// The virtual joystick ("playerjoystick"): shown on foot and in flight, hidden while a wheeled
    /// form drives on the ground.
    eng::Ref<eng::Object> p_joystick;
    /// The current form, always one of `players`.
    eng::Ref<eng::Object> current_obj;
    /// Flight is on (read by the walking input). Cleared by every level start.
    static bool flymode;
    /// Traffic cars destroyed in this level. Cleared by every level start.
    static int carshitcount;
    /// World position and Euler angles (degrees) of the form being left, taken when a sequence starts;
    /// the new form is placed relative to them.
    eng::Vec3 resetpositon;
    eng::Vec3 resetrotation;
    eng::Ref<eng::Text> TotalCarstext;
    eng::Ref<eng::Text> leveltext;
    eng::Ref<eng::Text> totalstatementtext;
    /// The level's target of traffic cars; 0 for a level index outside the table.
    int totalcarhit = 0;
    eng::Ref<eng::AudioSource> audio;
    std::shared_ptr<const eng::AudioClip> transformsound;

    // --- Level start and HUD -------------------------------------------------------------------

    /// Sets `totalcarhit` from the level index.
    void levelselection();
    /// Writes the target, level and hit-count labels.
    void settext();
    /// Hides the road vehicle's controls canvas; runs 1 s after the level starts. A road vehicle that
    /// is already the current form keeps its controls.
    void offplayerrcccanvas();
    /// The current form; the weapon selector asks each time it fires.
    eng::Object* getcurrent_objplayer() const { return current_obj; }
    /// Spare on-screen controls; they do nothing.
    void curr_P_flysetting() {}
    void curr_P_nonflysetting() {}
    void start_transformto_Robo() {}

    // --- Form requests and sequences -----------------------------------------------------------

    /// A form button: change to the form named `setobj`, unless it is locked in this level or already
    /// current. Lands the player first.
    void start_transformationto_Obj(std::string setobj);
    /// Robot to any vehicle form: the immediate part, then `starttransformation` (2.5 s).
    void transform_robotoobj(std::string setobj);
    /// Vehicle form to another form or back to the robot: the immediate part, then
    /// `starttransformation2` (3.5 s).
    void transform_objto_obj(std::string setobj);
    /// Plays the transformation sound once; scheduled by the form requests.
    void playtransformsound();
    /// Hides the plane-and-helicopter notice; scheduled 2 s after it is shown.
    void off_heliplanetext();

    // --- Flight --------------------------------------------------------------------------------

    /// The take-off (true) and land (false) buttons; every form request lands with false first.
    /// Take-off is refused while a transformation sequence plays (its button is hidden then).
    void onflymode(bool flybool);
    /// End of the climb, 2 s after a take-off (also after an early landing: it is never cancelled).
    /// During a transformation sequence it only ends the climb and leaves the interface hidden.
    void off_playeruptranslate();
    /// Stops the forward motion of the current form: it hangs in the air.
    void off_playertranslate();
    /// Clears the flight flags of every form.
    void off_alltranslate();

    // --- Firing and the hit count ---------------------------------------------------------------

    /// The fire button: one rocket from the current form's "rocketnozzle"; the robot plays its firing
    /// animation; the hit counter is refreshed 6 s later.
    void onfire();
    /// Each shot of the weapon selector's launcher: the robot's firing animation, and the refresh 6 s later.
    void onfirewithweaponsystem();
    /// Shows the hit count and, once the target is reached, opens the success dialog (at every refresh).
    void updatecarhittext();

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void start() override;
    /// In flight, tilts the current form after the joystick.
    void update() override;

private:
    /// A transformation sequence is playing: take-off waits for its end, when the new form is there.
    bool sequenceRunning_ = false;

    eng::Routine starttransformation(std::string setobj);
    eng::Routine starttransformation2(std::string setobj);
    /// Takes the place and heading of the form being left, where the new one will appear.
    void captureReset();
    void showEffectsAt(eng::Vec3 position);
    /// Marks a sequence as playing or over; take-off is offered only when it is over.
    void setSequenceRunning(bool running);
    /// Shows each flight control only when it can act: take-off on the ground outside a sequence, land
    /// in flight or while a change holds the form where it appeared, hover while the form flies ahead.
    void refreshFlightButtons();
    void hideEffects();

    /// What sits on the camera object, looked up at each use; null when the scene has none.
    eng::Object* cameraObject() const;
    SmoothFollow* followCamera() const;
    GameDialogs_Vorn17* dialogs() const;
    plat::BikeCamera* bikeCamera() const;
    plat::VirtualJoystick* joystick() const;

    /// Entry `index` of one of the reference lists, or null when the scene gave fewer.
    static eng::Object* entry(const std::vector<eng::Ref<eng::Object>>& list, std::size_t index);
    static eng::RigidBody* bodyOf(eng::Object* object);
    /// Shows or hides an object the scene may have left out.
    static void setShown(eng::Object* object, bool shown);
    static void moveTo(eng::Object* object, eng::Vec3 position);

    void cameraTo(eng::Object* target, float distance, float height) const;
    void setFollowCameraEnabled(bool enabled) const;
    void setBikeCameraEnabled(bool enabled) const;
    void showUI() const;
    void clearUI() const;
    /// The joystick's vertical axis walks or flies ahead, at `speed` when given.
    void joystickForward(std::optional<float> speed = std::nullopt) const;
    /// The robot's firing animation, only while the robot is the current form.
    void playFireAnimation() const;
};
