#pragma once

#include <memory>
#include <vector>

#include "engine/base/ref.h"

namespace eng {
struct AudioClip;
class Component;
class Object;
}  // namespace eng

namespace game {

/// Plays `clip` once on the audio source of the component's own object; a screen without a source or
/// a clip stays silent.
void playOnce(const eng::Component& screen, const std::shared_ptr<const eng::AudioClip>& clip);

/// Opens the first `count` entries of a locked button list: each entry's button becomes pressable and
/// its first child, the lock overlay, is hidden. Entries beyond the list, and missing ones, are skipped;
/// the rest keep the state they were authored with (locked), since the screens only ever open buttons.
void openEntries(const std::vector<eng::Ref<eng::Object>>& entries, int count);

}  // namespace game
