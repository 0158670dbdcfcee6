/*
 * Shared helpers of the menu screens: one plays a click, the other unlocks the leading buttons of
 * a list. Missing parts are skipped without a log line.
 */
#include "game/menus/menu_buttons.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/media/audio_source.h"
#include "engine/ui/button.h"

namespace game {

void playOnce(const eng::Component& screen, const std::shared_ptr<const eng::AudioClip>& clip) {
    auto* source = screen.getComponent<eng::AudioSource>();
    if (source && clip) source->playOneShot(clip);
}

void openEntries(const std::vector<eng::Ref<eng::Object>>& entries, int count) {
    // With two entries, a count of 3 opens both and -1 opens none; without the clamp a negative
    // count would turn into a huge unsigned bound.
    const auto open = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(entries.size())));
    for (std::size_t i = 0; i < open; ++i) {
        eng::Object* entry = entries[i];
        if (!entry) continue;
        if (auto* button = entry->getComponent<eng::Button>()) button->interactable = true;
        if (eng::Object* lock = entry->firstChild()) lock->setActive(false);
    }
}

}  // namespace game
