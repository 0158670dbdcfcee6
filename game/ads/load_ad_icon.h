#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/time/routine.h"

/// The icon pre-loader, on a scene object named "LoadAdIcon" that survives scene changes: walks the
/// promoted games' icon links once, one at a time, and downloads each icon that is not cached yet into
/// the icon cache, so the cross-promotion icons later show them without a download. A failed download
/// ends the walk for the run. One per run: a copy in a later scene gives way to the one that survived.
class LoadAdIcon : public eng::Component {
public:
    /// The list position to load next.
    int iterateicon = 0;
    /// The link and package being loaded.
    std::string url;
    std::string tempaddpackage;

    /// Loads the icon at `iterateicon`, then the next, to the end of the list.
    void loadAddsicon();

protected:
    void awake() override;

private:
    static eng::Ref<LoadAdIcon> instance_;

    eng::Routine Temp_atbackend_GetAddPackage();
    void next();
};
