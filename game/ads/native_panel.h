#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
}

/// A native-ad panel's close button, held back for the panel's first 5 s of game time; when it appears,
/// the panel's showing is reported as "NativeAd_OnScene<build index>".
class NativePanel : public eng::Component {
public:
    static constexpr float kCrossDelay = 5;
    static constexpr const char* kEventPrefix = "NativeAd_OnScene";

    /// The close button.
    eng::Ref<eng::Object> Cross;

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    eng::Routine ActiveCrossButton();
    void reportShown();
};
