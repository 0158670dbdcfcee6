#pragma once

#include <string>

#include "engine/core/component.h"

/// Names this game among the maker's titles: on creation it writes `gameid` to the log and stores it
/// under "GameId", where the consent screens and the ads SDK find the prefix of the maker's files.
/// All objects of a scene are created before any starts, so the key is in place for every start.
class GameId : public eng::Component {
public:
    /// Set when the scene is authored ("vorn17/": the maker's files sit in that sub-folder).
    std::string gameid;

protected:
    void awake() override;
};
