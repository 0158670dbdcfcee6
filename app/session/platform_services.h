#pragma once

#include <cstdint>

namespace eng {
class Runtime;
}

namespace app {

/// Adds the services the game calls on to a runtime with device services: the media hub (sounds and
/// animators reported), the analytics service, the messaging service and the ad mediation (with its
/// packaged placements). `seed` makes the messaging
/// token of a fresh install repeatable.
void addPlatformServices(eng::Runtime& runtime, std::uint32_t seed);

}  // namespace app
