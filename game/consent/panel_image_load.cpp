#include "game/consent/panel_image_load.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"
#include "game/consent/consent_log.h"

namespace game {

namespace {

constexpr float kPixelsPerUnit = 128;

}  // namespace

eng::Routine loadPanelImage(eng::Runtime& runtime, std::string path, eng::Ref<eng::Object> panel,
                            PanelImageLoaded loaded) {
    const std::unique_ptr<eng::Request> request = runtime.device().requests().get(path);
    co_await eng::until(*request);
    if (!request->succeeded()) {
        logFileNotFound(runtime.log(), request->error());
        co_return;
    }
    // Made only once there are bytes to decode (which give it the picture's own size): a blank
    // placeholder made up front would be a megabyte zeroed in the first frame for nothing.
    auto texture = std::make_shared<eng::Texture>(0, 0);
    if (!texture->loadImage(request->bytes())) {
        logFileNotFound(runtime.log(), path + ": " + texture->lastError());
        co_return;
    }
    auto* image = panel ? panel->getComponent<eng::Image>() : nullptr;
    if (!image) co_return;
    image->setEnabled(true);
    image->sprite = eng::Sprite::whole(std::move(texture), kPixelsPerUnit);
    if (loaded) loaded(image->sprite);
}

}  // namespace game
