#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/media/media_events.h"

namespace eng {

/// The parameters through which the game drives an object's animations: bools ("start", "flymode"),
/// floats ("horizontal", "vertical"), ints and triggers ("fireplay").
///
/// The animations themselves are content for the renderer; what the game decides is these values,
/// and each change is reported to the run's MediaEvents for tests and the trace. A parameter comes
/// into being, with that kind, the first time it is set; reading one never set gives false or 0.
/// Setting or reading it as another kind is refused with a log line. Setting a value it already has
/// reports nothing (the game sets some every frame); firing a trigger is reported every time, since
/// each firing is an event of its own. With no state machine here to consume a trigger, it stays
/// set until `resetTrigger`, which is how whatever plays the animation takes it.
class Animator : public Component {
public:
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    /// True from `setTrigger` until `resetTrigger`.
    bool isTriggerSet(std::string_view name) const;

private:
    struct Parameter {
        AnimatorParameterKind kind;
        double value;  // exact for every int and float value
    };

    /// Stores `value`; reports when it changed, or always for `reportAlways`.
    void set(std::string_view name, AnimatorParameterKind kind, double value, bool reportAlways);
    double get(std::string_view name, AnimatorParameterKind kind) const;
    void refuseKind(std::string_view name, AnimatorParameterKind has, AnimatorParameterKind asked) const;

    std::map<std::string, Parameter, std::less<>> parameters_;
};

}  // namespace eng
