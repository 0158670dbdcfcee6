#pragma once

#include "engine/core/component.h"

namespace eng {
class Object;
}

namespace game {

/// Opens and closes a privacy panel: bound to the button that offers the privacy text and to the
/// panel's own close button.
class PrivacyPanelSwitch : public eng::Component {
public:
    /// The hidden panel that shows the privacy text.
    eng::Ref<eng::Object> panel;

    void OpenPrivacy();
    void ClosePrivacy();

    void remapReferences(eng::ReferenceRemap& remap) override;
};

}  // namespace game
