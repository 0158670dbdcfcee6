// Until the game's own scenes are authored, the binary plays a small demo scene headless: a beacon
// that blinks on a delayed call, a courier whose routine waits on the game clock, and a pause in the
// middle that holds both while real time runs on. Every line it prints comes through the game's log.
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace {

struct Beacon : eng::Component {
    int blinks = 0;
    void start() override { invoke(&Beacon::blink, 1.0f); }
    void blink() {
        ++blinks;
        runtime().log().info("beacon blinks (" + std::to_string(blinks) + ") at game time " +
                             std::to_string(runtime().clock().time()));
        if (blinks < 4) invoke(&Beacon::blink, 1.0f);
    }
};

struct Courier : eng::Component {
    void start() override { startRoutine(deliver()); }
    eng::Routine deliver() {
        eng::Log& log = runtime().log();
        log.info("courier sets off");
        co_await eng::seconds(1.5f);
        log.info("courier pauses the game for 2 s of real time");
        runtime().clock().setTimeScale(0);
        co_await eng::realSeconds(2);
        runtime().clock().setTimeScale(1);
        log.info("courier goes on");
        co_await eng::seconds(1);
        log.info("courier delivered at game time " + std::to_string(runtime().clock().time()) +
                 ", real time " + std::to_string(runtime().clock().realtimeSinceStartup()));
    }
};

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::puts("usage: vorn17\n  Plays the engine demo scene headless for 6 seconds and prints its log.");
            return 0;
        }
        std::fprintf(stderr, "vorn17: unknown option '%s' (try --help)\n", argv[i]);
        return 2;
    }

    eng::Runtime runtime;
    runtime.log().addSink(eng::Log::stderrSink());
    runtime.scenes().addScene("Demo", [](eng::Scene& scene) {
        scene.createObject("Beacon")->addComponent<Beacon>();
        scene.createObject("Courier")->addComponent<Courier>();
    });
    runtime.scenes().loadScene("Demo");
    runtime.step(6 * 60);
    return 0;
}
