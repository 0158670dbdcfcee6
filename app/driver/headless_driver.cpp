#include "app/driver/headless_driver.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "app/driver/aim_with_lead.h"
#include "app/driver/request_settle.h"
#include "app/driver/scene_input.h"
#include "app/driver/state_dump.h"
#include "app/driver/trace_observers.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/physics/rigid_body.h"

namespace app {

namespace {

// How long (seconds of unscaled time) a wait may see the game clock stopped, or look for an object.
constexpr double kStoppedClockLimit = 60;
constexpr double kWaitForLimit = 120;

double toNumber(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

HeadlessDriver::HeadlessDriver(eng::Runtime& runtime, Trace& trace, DriverOptions options, GameHooks hooks)
    : runtime_(runtime), trace_(trace), options_(std::move(options)), hooks_(std::move(hooks)) {
    observe();
}

HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::observe() {
    traceObservers_ = std::make_unique<TraceObservers>(runtime_, trace_);
    quitConnection_ = runtime_.device().app().quitting().connect([this] { quitRequested_ = true; });
}

int HeadlessDriver::run(const Script& script) {
    if (script.error) {
        trace_.write("error", {{"line", script.error->line}, {"text", script.error->text}});
        return kScriptError;
    }
    const std::optional<int> start = runtime_.scenes().resolve(options_.start);
    if (!start) {
        trace_.write("error", {{"line", 0}, {"text", "unknown start scene '" + options_.start + "'"}});
        return kFailure;
    }
    if (options_.level) {
        if (!hooks_.setLevel) {
            trace_.write("error", {{"line", 0}, {"text", "--level needs the game's level state"}});
            return kFailure;
        }
        hooks_.setLevel(*options_.level);
    }
    runtime_.scenes().loadScene(*start);

    int line = 0;
    Result stop = frame();
    for (std::size_t i = 0; !stop && i < script.commands.size(); ++i) {
        line = script.commands[i].line;
        stop = execute(script.commands[i]);
    }
    if (!stop) return kOk;
    if (stop->exitCode != kOk) trace_.write("error", {{"line", line}, {"text", stop->text}});
    return stop->exitCode;
}

HeadlessDriver::Result HeadlessDriver::frame() {
    runtime_.step();
    if (quitRequested_) return Stop{kOk, "quit"};
    if (runtime_.clock().unscaledTime() > options_.maxSeconds + eng::Clock::kEpsilon) {
        std::ostringstream text;
        text << "the run went past --max-seconds " << options_.maxSeconds;
        return Stop{kFailure, text.str()};
    }
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::runFrames(const std::function<bool()>& done,
                                                 const std::function<Result()>& check) {
    while (!done()) {
        if (Result stop = frame()) return stop;
        if (check)
            if (Result stop = check()) return stop;
    }
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::execute(const ScriptCommand& command) {
    const std::string& verb = command.verb;
    const auto& args = command.args;
    const std::string first = args.empty() ? std::string() : args.front();

    if (verb == "frames") {
        long long remaining = static_cast<long long>(toNumber(first));
        return runFrames([&] { return remaining-- <= 0; });
    }
    if (verb == "wait") return wait(toNumber(first));
    if (verb == "realwait") {
        const double until = runtime_.clock().unscaledTime() + toNumber(first);
        return runFrames([&] { return runtime_.clock().unscaledTime() + eng::Clock::kEpsilon >= until; });
    }
    if (verb == "waitfor") return waitFor(first);
    if (verb == "netwait") return netWait();
    if (verb == "tap") return tap(first, true, true, true);
    if (verb == "hold") return tap(first, true, false, false);
    if (verb == "release") return tap(first, false, true, false);
    if (verb == "click") return tap(first, false, false, true);
    if (verb == "stick") return complaint(holdStick(runtime_, first, toNumber(args[1]), toNumber(args[2])));
    if (verb == "unstick") return complaint(releaseStick(runtime_, first));
    if (verb == "aim") return complaint(aimWithLead(runtime_, first));
    if (verb == "fire") return args.empty() ? tap("onfire", true, true, true) : holdFire(toNumber(args[1]));
    if (verb == "place") return place(first, args);
    if (verb == "pref") return first == "dump" ? dumpPrefs() : setPref(args);
    if (verb == "push") return complaint(deliverPush(runtime_, args));
    if (verb == "load") return load(first);
    if (verb == "mark") {
        trace_.write("mark", {{"text", first}});
        return std::nullopt;
    }
    if (verb == "dump") return dump(first);
    if (verb == "shot") return shot(first);
    // quit
    trace_.write("quit");
    return Stop{kOk, "quit"};
}

HeadlessDriver::Result HeadlessDriver::wait(double seconds) {
    const eng::Clock& clock = runtime_.clock();
    const double until = clock.time() + seconds;
    double stoppedSince = -1;
    return runFrames([&] { return clock.time() + eng::Clock::kEpsilon >= until; },
                     [&]() -> Result {
                         if (clock.timeScale() != 0) {
                             stoppedSince = -1;
                             return std::nullopt;
                         }
                         if (stoppedSince < 0) stoppedSince = clock.unscaledTime();
                         if (clock.unscaledTime() - stoppedSince > kStoppedClockLimit)
                             return scriptError("wait: the time scale stayed 0 for 60 s of real time");
                         return std::nullopt;
                     });
}

HeadlessDriver::Result HeadlessDriver::waitFor(const std::string& name) {
    const eng::Clock& clock = runtime_.clock();
    const double giveUp = clock.unscaledTime() + kWaitForLimit;
    auto found = [&] { return runtime_.activeScene() && runtime_.activeScene()->find(name); };
    return runFrames(found, [&]() -> Result {
        if (!found() && clock.unscaledTime() > giveUp)
            return scriptError("waitfor: no active object named '" + name + "' after 120 s");
        return std::nullopt;
    });
}

HeadlessDriver::Result HeadlessDriver::netWait() {
    if (!settleRequests(runtime_.device().requests()))
        return scriptError("netwait: requests still pending after 30 s of real time");
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::tap(const std::string& name, bool down, bool up, bool click) {
    return complaint(pressButton(runtime_, name, down, up, click));
}

HeadlessDriver::Result HeadlessDriver::holdFire(double seconds) {
    if (Result stop = tap("onfireweapon", true, false, false)) return stop;
    if (Result stop = wait(seconds)) return stop;
    return tap("onfireweapon", false, true, false);
}

HeadlessDriver::Result HeadlessDriver::place(const std::string& name, const std::vector<std::string>& coordinates) {
    eng::Scene* scene = runtime_.activeScene();
    eng::Object* object = scene ? scene->find(name) : nullptr;
    if (!object) return scriptError("place: no active object named '" + name + "'");
    const eng::Vec3 position{static_cast<float>(toNumber(coordinates[1])), static_cast<float>(toNumber(coordinates[2])),
                             static_cast<float>(toNumber(coordinates[3]))};
    // Between frames, as game code would: the body follows the transform before the next step, and
    // stopping it keeps a falling or driving object from carrying its old motion to the new place.
    object->transform().setPosition(position);
    if (auto* body = object->getComponent<eng::RigidBody>()) {
        body->setVelocity(eng::Vec3::zero());
        body->setAngularVelocity(eng::Vec3::zero());
    }
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::setPref(const std::vector<std::string>& args) {
    eng::Prefs& prefs = runtime_.device().prefs();
    const std::string& key = args[1];
    const std::string& type = args[2];
    const std::string& value = args[3];
    if (type == "int") {
        int v = 0;
        std::from_chars(value.data(), value.data() + value.size(), v);
        prefs.setInt(key, v);
    } else if (type == "float") {
        prefs.setFloat(key, static_cast<float>(toNumber(value)));
    } else {
        prefs.setString(key, value);
    }
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::dumpPrefs() {
    TraceFields prefs = TraceFields::object();
    for (const auto& [key, value] : runtime_.device().prefs().values()) {  // in key order
        TraceFields entry = TraceFields::object();
        putPrefValue(entry, value);
        prefs[key] = entry;
    }
    trace_.write("prefs", {{"prefs", prefs}});
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::load(const std::string& scene) {
    const std::optional<int> index = runtime_.scenes().resolve(scene);
    if (!index) return scriptError("load: no scene '" + scene + "' in the build list");
    runtime_.scenes().loadScene(*index);
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::dump(const std::string& name) {
    eng::Scene* scene = runtime_.activeScene();
    if (!scene) return scriptError("dump: no scene is loaded");
    eng::Object* root = nullptr;
    if (!name.empty()) {
        root = scene->find(name);
        if (!root) return scriptError("dump: no active object named '" + name + "'");
    }
    TraceFields fields = TraceFields::object();
    fields["scene"] = {{"index", scene->buildIndex()}, {"name", scene->name()}};
    fields["timescale"] = runtime_.clock().timeScale();
    if (hooks_.currentLevel) fields["level"] = hooks_.currentLevel();
    fields["objects"] = root ? describeObjects(*root) : describeObjects(*scene);
    trace_.write("state", fields);
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::shot(const std::string& file) {
    if (!shooter_ && !options_.makeShooter) return scriptError("shot: this program has no renderer for screenshots");
    if (!shooter_) shooter_ = options_.makeShooter(runtime_);
    if (std::optional<std::string> why = shooter_->shoot(file)) return scriptError("shot: " + *why);
    trace_.write("shot", {{"file", file}});
    return std::nullopt;
}

}  // namespace app
