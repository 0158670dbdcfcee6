#pragma once

#include <string>

#include "app/driver/trace.h"

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace app {

/// The `objects` list of a `state` record: every object of the scene (or of the subtree of `root`) in
/// scene order, with its path, name, tag, activity, placement, what its UI components show and the
/// enabled flag of each component by type name.
TraceFields describeObjects(const eng::Scene& scene);
TraceFields describeObjects(eng::Object& root);

}  // namespace app
