#include "game/consent/privacy_panel_switch.h"

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"

namespace game {

void PrivacyPanelSwitch::OpenPrivacy() {
    if (panel) panel->setActive(true);
}

void PrivacyPanelSwitch::ClosePrivacy() {
    if (panel) panel->setActive(false);
}

void PrivacyPanelSwitch::remapReferences(eng::ReferenceRemap& remap) { remap(panel); }

}  // namespace game
