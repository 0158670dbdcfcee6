#include "game/consent/privacy_text_getter.h"

#include <optional>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/static_state.h"
#include "game/app_settings/maker_folder.h"
#include "game/consent/panel_image_load.h"
#include "game/consent/privacy_text_load.h"

std::string PrivacyTextGetter::privacy_Content;

namespace {

const eng::StaticReset reset([] { PrivacyTextGetter::privacy_Content.clear(); });

}  // namespace

void PrivacyTextGetter::onloadprivacycontent() {
    const game::MakerFolder folder(runtime());
    const std::optional<std::string> text = folder.path(game::MakerFolder::kPrivacyText);
    const std::optional<std::string> splash = folder.imagePath(game::MakerFolder::kSplash);
    if (!text || !splash) return;
    filePath = *text;
    imagePath = *splash;
    game::loadPrivacyText(*this, folder.onAndroid(), filePath, [](std::optional<std::string> plain) {
        if (plain) privacy_Content = std::move(*plain);
    });
    startRoutine(
        game::loadPanelImage(runtime(), imagePath, G_loadingsplash,
                             [this](const std::shared_ptr<const eng::Sprite>& sprite) { tempaddsprite = sprite; }));
}

void PrivacyTextGetter::remapReferences(eng::ReferenceRemap& remap) { remap(G_loadingsplash); }
