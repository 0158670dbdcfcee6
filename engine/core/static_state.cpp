#include "engine/core/static_state.h"

#include <vector>

namespace eng {

namespace {

// The registry itself is the one process-wide list: it exists because the game's statics do.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}

}  // namespace

StaticReset::StaticReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetStatics() {
    for (const auto& reset : resets()) reset();
}

}  // namespace eng
