#include "game/scenes/demo_scene.h"

#include <string>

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

void buildDemoScene(eng::Scene& scene) {
    scene.createObject("Beacon")->addComponent<Beacon>();
    scene.createObject("Courier")->addComponent<Courier>();
}
