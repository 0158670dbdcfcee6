#pragma once

#include <string>

namespace eng {

/// A sound the game plays: its name (what traces and logs show), its length, and the packaged file
/// the desktop audio plays it from (empty for a clip that only exists for its timing, as in tests).
/// Clips are assets shared by every source that plays them, held as std::shared_ptr<const AudioClip>.
struct AudioClip {
    std::string name;
    /// Seconds one pass of the clip lasts.
    float length = 0;
    /// Path below the packaged folder.
    std::string path;
};

}  // namespace eng
