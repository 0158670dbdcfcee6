#pragma once

#include <memory>

#include "engine/core/component.h"

namespace eng {
struct AudioClip;
class Object;
class Text;
}  // namespace eng

/// The main menu, on the menu's canvas object beside its audio source: shows the coin total, and its
/// buttons report their press to the analytics, click, and then play, quit after a confirmation, or
/// nothing more (More apps and Feedback: the scene puts what they open on the buttons themselves).
///
/// Two states: Main (Play, Feedback and Exit shown, the exit panel hidden) and Exit confirmation (the
/// other way round). The More apps button belongs to neither and is never shown or hidden here.
class MainMenu_Vorn17 : public eng::Component {
public:
    /// Shows the coin total as a decimal number.
    eng::Ref<eng::Text> coins;
    /// The stored "Coins" as read when the menu was created; 0 when absent.
    int coinsCount = 0;
    /// The exit confirmation panel; authored hidden.
    eng::Ref<eng::Object> dialogexit;
    eng::Ref<eng::Object> play;
    eng::Ref<eng::Object> feedback;
    eng::Ref<eng::Object> exitbt;
    /// Played once on every button press.
    std::shared_ptr<const eng::AudioClip> buttonSound;

    /// On to the mission-group selection, the scene one build index further.
    void Play();
    void MoreApps();
    void FeedBack();
    /// Asks before quitting: the exit panel comes up in place of Play, Feedback and Exit.
    void Exit();
    /// Quits the application.
    void ButtonYes();
    /// Back to the menu's Main state.
    void ButtonNo();

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void awake() override;
    /// A return from a paused level (time scale 0) runs at normal speed again.
    void onEnable() override;

private:
    /// What every handler does first: the analytics label, then the click.
    void report(const char* label);
    void showMain(bool main);
};
