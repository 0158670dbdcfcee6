#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "engine/time/routine.h"

namespace eng {
class Object;
class Runtime;
class Sprite;
}  // namespace eng

namespace game {

/// What the caller does once the picture is on the panel, with the sprite made of it.
using PanelImageLoaded = std::function<void(const std::shared_ptr<const eng::Sprite>&)>;

/// The one image load of the consent screens (the splash, the two consent pages, the privacy getter's
/// splash): requests `path` (a plain path or a file:// URL), waits for it a frame at a time, decodes it
/// and puts it on `panel`'s image as a sprite of the whole picture (pivot in the middle, 128 pixels a
/// unit), switching that image on; then calls `loaded`. Start it with `startRoutine` on the component
/// that owns the load.
///
/// A file that is missing, unreadable or not a picture writes "filenotfound" and the error to the log,
/// and the panel keeps its authored look; so does a panel without an image.
eng::Routine loadPanelImage(eng::Runtime& runtime, std::string path, eng::Ref<eng::Object> panel,
                            PanelImageLoaded loaded = {});

}  // namespace game
