#pragma once

#include <memory>

#include "engine/core/component.h"

namespace eng {
struct AudioClip;
class Object;
class Text;
}  // namespace eng

/// The outcome dialogs of a level, on the object tagged "MainCamera" of the gameplay scene. Other
/// components find it there by tag each time they need it.
///
/// It owns every panel of a level (the briefing's two, success, failure, times-up, game over, pause and
/// the two offers), decides what a won, failed or timed-out level does, advances the stored progress on
/// a win, reports its buttons and outcomes to the analytics, and shows the elapsed play time.
///
/// Time scale: every outcome dialog except game over, and the pause panel, stop the game clock (time
/// scale 0); Resume, Restart and this component's creation in each loaded gameplay scene set it to 1.
///
/// The in-play interface part: the pause button, the remaining-time background, the on-screen game
/// controls and the vehicle controls canvas are hidden and shown together by every transformation,
/// take-off and landing, and by the pause panel and the dialogs. Their active flags are the
/// interface's whole state; the scene's authored flags are its state before the first call.
class GameDialogs_Vorn17 : public eng::Component {
public:
    eng::Ref<eng::Object> DirectionPanal;
    eng::Ref<eng::Object> DialogMission;
    eng::Ref<eng::Object> success;
    eng::Ref<eng::Object> DiagetHealth;
    eng::Ref<eng::Object> GetMoreNitros;
    eng::Ref<eng::Object> failed;
    eng::Ref<eng::Object> timesup;
    eng::Ref<eng::Object> gameover;
    eng::Ref<eng::Object> paused;
    eng::Ref<eng::Object> timebg;
    eng::Ref<eng::Object> GameControls;
    /// The vehicle package's controls canvas. Hidden with the rest; never shown from here: the
    /// sequences and the landing show the canvas of the vehicle actually driven.
    eng::Ref<eng::Object> rcccanvas;
    eng::Ref<eng::Object> btn_Paused;
    eng::Ref<eng::Object> zoomSprite;

    /// Played once each on the object's audio source (which also plays the level music).
    std::shared_ptr<const eng::AudioClip> lvlComplete;
    std::shared_ptr<const eng::AudioClip> lvlfail;
    std::shared_ptr<const eng::AudioClip> buttonSound;

    /// An outcome (success or failure) has been decided in this scene: later reports are ignored.
    bool diaCalled = false;
    /// Shows "Time recorded: N Sec", the whole seconds of unpaused play since the scene was created.
    eng::Ref<eng::Text> finalTime;
    float mtime = 0;
    int timeGame = 0;

    /// Direction panel's button: on to the mission dialog.
    void PlayGame();
    /// The level is won: once per scene, stops the clock and stores what the win opens.
    void Dia_Success();
    /// The level is lost: once per scene, stops the clock.
    void Dia_Failed();
    /// The time has run out. Not guarded: a success or failure reported after it still counts.
    void Dia_TimesUp();
    /// Holds the timer and shows the game-over dialog; the clock keeps its scale.
    void Dia_GameOver();
    /// Shows (true) or hides (false) the pause panel; either way the clock stops.
    void Dia_Paused(bool a);
    void Btn_Resume();
    /// Loads the running scene again by its build index.
    void Btn_Restart();
    /// Home: the main menu, build index 1.
    void Btn_Main();
    /// On to the next level, or to the mission-group selection after a group's fifth.
    void Btn_Next();
    /// Close buttons of the get-health and get-more-nitros offers, and the offers' resume.
    void cross();
    void Nitrocross();
    void GameResume();
    /// Bound to a button and does nothing.
    void InnerView() {}

    /// Shows the pause button, the time background and the game controls (in that order). Called at
    /// the end of each transformation and climb, on landing, and when play resumes.
    void ShowUI();
    /// Hides the game controls, the pause button, the time background and the vehicle controls canvas
    /// (in that order). Called when a transformation starts, on take-off, and by pause and dialogs.
    void ClearUI();
    /// Hides the pause button alone, while a dialog shows its ad.
    void ShowAdd();

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void awake() override;
    void update() override;

private:
    void playOnce(const std::shared_ptr<const eng::AudioClip>& clip);
    /// The progress rule of a won level `level` on "Tank1", "Tank2" and "LevelOpen".
    void advanceProgress(int level);
};
