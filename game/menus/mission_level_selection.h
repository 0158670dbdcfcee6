#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"

namespace eng {
struct AudioClip;
class Object;
class Slider;
class Text;
}  // namespace eng

namespace game {

/// What sets one mission group's level selection apart from the other's.
struct MissionGroup {
    /// The stored count of open levels (1 to 5 once the screen has started).
    const char* progressKey;
    /// Written to the log with the stored count when the screen starts.
    const char* startLine;
    /// The level index each of the six buttons stores, first button first.
    std::array<int, 6> levelIndices;
    /// Back's analytics label; null for a group whose Back reports nothing.
    const char* backLabel;
    /// Where Back goes: this build index, or, when empty, the scene one build index lower.
    std::optional<int> backBuildIndex;
};

/// A mission group's level selection, on the screen's canvas object beside its audio source: six level
/// buttons, those opened by the group's stored progress pressable. A pressed one stores its level index
/// for the gameplay scene and loads that in the background behind a loading bar; the switch is let go
/// only once the load is ready and the bar is full, so the bar sets the shortest wait.
///
/// The two groups' screens are this one with their own `MissionGroup`.
class MissionLevelSelection : public eng::Component {
public:
    /// When set, the bar also fills from the per-frame update, from the moment the screen starts.
    bool loadCheck = false;
    /// The loading bar; its range must end at exactly 1 for the switch to be let go.
    eng::Ref<eng::Slider> loadingSlider;
    /// The percentage beside the bar, as "<size=35>N%</size>".
    eng::Ref<eng::Text> loadingText;
    /// The loading panel; authored hidden.
    eng::Ref<eng::Object> loading;
    std::shared_ptr<const eng::AudioClip> buttonSound;
    /// Open levels, from the group's progress key as the screen normalised it when it started (1 to 5).
    int levelOpen = 0;
    /// The six level buttons; each one's first child is its lock overlay. Authored not pressable with
    /// the lock shown.
    std::vector<eng::Ref<eng::Object>> levelsContent;

    void OnBtnLevel1() { chooseLevel(0); }
    void OnBtnLevel2() { chooseLevel(1); }
    void OnBtnLevel3() { chooseLevel(2); }
    void OnBtnLevel4() { chooseLevel(3); }
    void OnBtnLevel5() { chooseLevel(4); }
    void OnBtnLevel6() { chooseLevel(5); }
    void OnBtnBack();
    /// Loads the gameplay scene at once, with neither the background load nor the bar.
    void OnLoading();

    /// The background load of the gameplay scene, polled once a frame while the bar fills.
    eng::Routine LoadScene();

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    explicit MissionLevelSelection(const MissionGroup& group) : group_(group) {}

    void start() override;
    void update() override;

private:
    void chooseLevel(std::size_t button);
    /// Adds `amount` to the bar and shows the bar's new percentage.
    void fillBar(float amount);

    const MissionGroup& group_;
};

}  // namespace game
