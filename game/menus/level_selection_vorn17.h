#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng {
struct AudioClip;
class Object;
}  // namespace eng

/// The mission-group selection, on the screen's canvas object beside its audio source: one button per
/// mission group, of which those opened by the stored "LevelOpen" can be pressed; a pressed one loads
/// its group's level selection by the scene name it passes.
class LevelSelection_Vorn17 : public eng::Component {
public:
    std::shared_ptr<const eng::AudioClip> buttonSound;
    /// Shown while a group's scene loads; authored hidden.
    eng::Ref<eng::Object> loading;
    /// The group buttons, group one first; each one's first child is its lock overlay. Authored not
    /// pressable with the lock shown.
    std::vector<eng::Ref<eng::Object>> levelsContent;
    /// Open groups, from "LevelOpen" as the screen normalised it when created (1 to 3).
    int levelOpen = 0;

    /// A group button: loads the level selection scene `sceneName`.
    void ChangeScene(std::string sceneName);
    void OnLoading();
    /// Back to the main menu, the scene one build index lower.
    void OnBtnBack();

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void awake() override;
    void update() override;
};
