#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace eng {
class Object;
class Sprite;
}  // namespace eng

/// Loads the maker's privacy text and splash on request, for a screen that shows the splash while it
/// waits (a loading panel). Nothing in the game calls it: the scene binds `onloadprivacycontent` to a
/// control or an event.
class PrivacyTextGetter : public eng::Component {
public:
    /// Where the privacy text and the splash were last read from.
    std::string filePath;
    std::string imagePath;
    /// The panel the splash is shown on; an image panel.
    eng::Ref<eng::Object> G_loadingsplash;
    /// The sprite made of the splash, once loaded.
    std::shared_ptr<const eng::Sprite> tempaddsprite;

    /// The deciphered privacy text; empty at program start.
    static std::string privacy_Content;

    /// Reads and deciphers the privacy text into `privacy_Content` and loads the splash into
    /// `G_loadingsplash`.
    void onloadprivacycontent();

    void remapReferences(eng::ReferenceRemap& remap) override;
};
