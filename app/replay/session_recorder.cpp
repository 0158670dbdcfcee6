/*
 * Turns what happens in the window into script commands, called back by the window around each
 * frame. Input arrives between `frameEnded` and the next `frameBeginning`: button touches are
 * written at once, while sticks are compared with the state kept in `sticks_` whenever
 * `inputApplied` is called. Each frame's end takes that state anew, so only changes made by input
 * become commands. Whatever a replay could not reproduce by name is left out with a warning. After
 * `windowClosed` nothing more is written.
 */
#include "app/replay/session_recorder.h"

#include <charconv>
#include <vector>

#include "app/driver/request_settle.h"
#include "app/driver/scene_input.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_walk.h"
#include "platform/joystick/virtual_joystick.h"

namespace app {

namespace {

// The shortest text that reads back as exactly `value`; a float goes through double, as the driver
// reads its numbers.
std::string exactText(double value) {
    // The shortest form of a double needs at most 24 characters, so the buffer is large enough.
    // The float 0.1f comes out as 0.10000000149011612, because the digits are those of the double
    // it widens to.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

// An axis whose hold leaves the stick at `axis`. The stick clamps what it is given to the unit circle,
// and clamping an axis already on the circle may move it by a rounding step; then one a hair beyond
// it is looked for, which the clamp brings back to `axis` itself.
std::optional<eng::Vec2> axisHolding(eng::Vec2 axis) {
    plat::VirtualJoystick probe;
    // One rounding step of a float at 1. The unscaled axis is tried first, then up to 64 scales,
    // each one step larger, and the first that the stick turns into exactly `axis` wins.
    constexpr float kStep = 1.0f / (1 << 23);
    for (int steps = 0; steps <= 64; ++steps) {
        const float scale = 1 + kStep * static_cast<float>(steps);
        const eng::Vec2 given{axis.x * scale, axis.y * scale};
        probe.hold(given);
        if (probe.axis() == axis) return given;
    }
    return std::nullopt;
}

}  // namespace

SessionRecorder::SessionRecorder(eng::Runtime& runtime, const ScriptSetup& setup) : runtime_(runtime) {
    script_.comment(std::string("vorn17 ") + VORN17_VERSION +
                    ": a session recorded in the window; vorn17 --headless --script FILE plays it again");
    if (setup.seed) script_.setup("seed " + std::to_string(*setup.seed));
    if (setup.fps) script_.setup("fps " + exactText(*setup.fps));
    if (setup.start)
        if (auto start = nameArgument(*setup.start, "the start scene")) script_.setup("start " + *start);
    if (setup.level) script_.setup("level " + std::to_string(*setup.level));
    if (setup.platform) script_.setup("platform " + *setup.platform);
    if (setup.offline) script_.setup("offline");
    // Key and value are quoted as one argument: key `name` with value `A B` becomes `setup pref
    // "name=A B"`.
    for (const auto& [key, value] : setup.prefs)
        if (auto pref = nameArgument(key + "=" + value, "the stored setting " + key)) script_.setup("pref " + *pref);
    // Comparing states alone would miss a stick let go and taken again between two looks, so
    // releases are noted as they happen. Those raised while a frame runs are the game's own doing
    // and are ignored.
    moveEnded_ = plat::VirtualJoystick::subscribeMoveEnded([this](const std::string& name, eng::Vec2) {
        if (betweenFrames_) releasedDuringInput_.insert(name);
    });
}

SessionRecorder::~SessionRecorder() = default;

std::optional<std::string> SessionRecorder::nameArgument(const std::string& name, const std::string& what) {
    std::optional<std::string> argument = RecordedScript::argument(name);
    if (!argument)
        runtime_.log().warning("Desktop: recording: " + what + " is left out: a script cannot spell the name '" +
                               eng::printable(name) + "'");
    return argument;
}

void SessionRecorder::buttonTouched(const eng::Button& button, ButtonTouch touch) {
    if (ended_) return;
    if (touch == ButtonTouch::Down) {
        // A new down starts a new press, so an earlier refusal of this button no longer counts.
        // The up and click that follow are judged by what happens to this down.
        unrecordedPresses_.erase(button.id());
    } else if (unrecordedPresses_.contains(button.id())) {
        return;
    }
    // What the button does nothing with, the script leaves out; the driver would refuse it.
    if (!button.isActiveAndEnabled() || (touch == ButtonTouch::Click && !button.interactable)) return;

    const std::string& name = button.object().name();
    std::optional<std::string> argument;
    // The driver finds a button by name alone, so the lookup must give this very object, not just
    // one with the same name.
    if (namedComponent<eng::Button>(*runtime_.activeScene(), name) != &button) {
        runtime_.log().warning("Desktop: recording: a press on the button '" + eng::printable(name) +
                               "' is left out: a replay would press another active button of that name");
    } else {
        argument = nameArgument(name, "a press on a button");
    }
    if (!argument) {
        // Remembering the refused down keeps a lone `release` or `click` out of the script and
        // limits the warning to one per press.
        if (touch == ButtonTouch::Down) unrecordedPresses_.insert(button.id());
        return;
    }
    // Takes the plain name, since RecordedScript does its own quoting when it writes the line.
    script_.button(name, touch);
}

std::map<std::uint64_t, const plat::VirtualJoystick*> SessionRecorder::shownSticks() const {
    std::map<std::uint64_t, const plat::VirtualJoystick*> sticks;
    if (const eng::Scene* scene = runtime_.activeScene())
        forEachCanvasObject(*scene, [&](const eng::Object& object) {
            if (const auto* stick = object.getComponent<plat::VirtualJoystick>(); isShown(stick))
                sticks[stick->id()] = stick;
        });
    return sticks;
}

void SessionRecorder::inputApplied() {
    if (!ended_) recordSticks();
}

void SessionRecorder::recordSticks() {
    // The new state is gathered apart from `sticks_` so that each stick can still be compared with
    // its previous one. A stick not seen before counts as not held, so finding it held writes a
    // `stick` command.
    std::map<std::uint64_t, StickState> now;
    for (const auto& [id, stick] : shownSticks()) {
        now[id] = {stick->isHeld(), stick->axis()};
        const auto before = sticks_.find(id);
        recordStick(*stick, before == sticks_.end() ? StickState{} : before->second,
                    releasedDuringInput_.contains(stick->name()));
    }
    sticks_ = std::move(now);
    releasedDuringInput_.clear();
}

void SessionRecorder::recordStick(const plat::VirtualJoystick& stick, const StickState& before,
                                  bool releasedMeanwhile) {
    const bool held = stick.isHeld();
    // A stick held at (1, 0) before and after, but released in between, gives both `unstick` and
    // `stick`. Without the release nothing changed and nothing is written; a mere move from (1, 0)
    // to (0, 1) gives only a new `stick`.
    const bool letGo = before.held && (!held || releasedMeanwhile);
    const bool heldAnew = held && (!before.held || releasedMeanwhile || before.axis != stick.axis());
    if (!letGo && !heldAnew) return;

    const std::string& name = stick.name();
    if (namedComponent<plat::VirtualJoystick>(*runtime_.activeScene(), name) != &stick) {
        runtime_.log().warning("Desktop: recording: the joystick '" + eng::printable(name) +
                               "' is left out: a replay would hold another joystick of that name");
        return;
    }
    const std::optional<std::string> argument = nameArgument(name, "the joystick");
    if (!argument) return;
    // The release has to come before the new hold, or the replay would end with the stick let go.
    if (letGo) script_.command("unstick " + *argument);
    if (!heldAnew) return;
    std::optional<eng::Vec2> given = axisHolding(stick.axis());
    if (!given) {
        runtime_.log().warning("Desktop: recording: no axis holds the joystick '" + eng::printable(name) +
                               "' exactly where it is; the nearest is written");
        given = stick.axis();
    }
    script_.command("stick " + *argument + " " + exactText(given->x) + " " + exactText(given->y));
}

void SessionRecorder::frameBeginning() {
    // From here until `frameEnded`, sticks let go are not taken for input.
    betweenFrames_ = false;
    if (ended_ || firstFrame_) return;  // nothing of a script runs before the run's first frame
    eng::Requests& requests = runtime_.device().requests();
    if (requests.pending() == 0) return;
    if (!settleRequests(requests))
        runtime_.log().warning("Desktop: recording: requests still pending after 30 s; the replay will stop here");
    // Written after the wait and before the frame is counted, so the script waits at the same
    // point between frames. It is written even when the wait ran out, as the replay is to stop
    // there too.
    script_.command("netwait");
}

void SessionRecorder::frameEnded() {
    firstFrame_ = false;
    betweenFrames_ = true;
    if (ended_) return;
    script_.frameRan();
    // The frame may have moved, let go or replaced sticks itself: the input's changes count from here.
    sticks_.clear();
    for (const auto& [id, stick] : shownSticks()) sticks_[id] = {stick->isHeld(), stick->axis()};
    releasedDuringInput_.clear();
}

void SessionRecorder::windowClosed() {
    if (ended_) return;
    // `command` first writes the frames and touches still held back, so `quit` comes last;
    // `ended_` then shuts out later callbacks.
    script_.command("quit");
    ended_ = true;
}

}  // namespace app
