#include "game/consent/privacy_policy_ui_text.h"

#include <optional>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/ui/text.h"
#include "game/app_settings/maker_folder.h"
#include "game/consent/privacy_text_load.h"

std::string Privacy_PolicyUIText::result;
bool Privacy_PolicyUIText::check = false;

namespace {

const eng::StaticReset reset([] {
    Privacy_PolicyUIText::result.clear();
    Privacy_PolicyUIText::check = false;
});

constexpr int kFirstSceneBuildIndex = 0;

}  // namespace

void Privacy_PolicyUIText::start() {
    if (scene().buildIndex() != kFirstSceneBuildIndex) {
        if (check) {
            loadtext_to_ui();
        } else {
            check = true;
            onloadprivacycontent();
        }
        return;
    }
    if (check || runtime().device().prefs().getInt("ConsentAd", 0) != 0) return;
    check = true;
    onloadprivacycontent();
}

void Privacy_PolicyUIText::onloadprivacycontent() {
    const game::MakerFolder folder(runtime());
    const std::optional<std::string> path = folder.path(game::MakerFolder::kPrivacyText);
    if (!path) return;
    filePath = *path;
    loading_ = true;
    game::loadPrivacyText(*this, folder.onAndroid(), filePath, [this](std::optional<std::string> text) {
        loading_ = false;
        if (!text) return;
        result = std::move(*text);
        loadtext_to_ui();
    });
}

void Privacy_PolicyUIText::onDisable() {
    // Switched off on an object that stays active, its routine goes on; hidden, it ends.
    if (!object().activeInHierarchy()) abandonLoad();
}

void Privacy_PolicyUIText::onDestroy() { abandonLoad(); }

void Privacy_PolicyUIText::abandonLoad() {
    if (!loading_) return;
    loading_ = false;
    check = false;
}

void Privacy_PolicyUIText::loadtext_to_ui() {
    for (const eng::Ref<eng::Text>& label : privacyUI)
        if (label) label->setText(result);
}

void Privacy_PolicyUIText::PrivacyEnd() { runtime().log().info("PrivacyEnd"); }

void Privacy_PolicyUIText::remapReferences(eng::ReferenceRemap& remap) { remap(privacyUI); }
