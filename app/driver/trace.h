#pragma once

#include <ostream>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {
class Clock;
}

namespace app {

using TraceFields = nlohmann::ordered_json;

/// The headless run's trace: JSON Lines, one record per event in the order they happened. Every record
/// starts with `frame`, `t` (game time), `rt` (unscaled time) and `kind`; the kind's own fields follow
/// in a fixed order, so the same run gives the same bytes (apart from nothing: `rt` is simulated too).
class Trace {
public:
    Trace(std::ostream& out, const eng::Clock& clock) : out_(out), clock_(clock) {}

    /// Writes one record; `fields` must be an object (or null for none).
    void write(std::string_view kind, const TraceFields& fields = nullptr);

private:
    std::ostream& out_;
    const eng::Clock& clock_;
};

}  // namespace app
