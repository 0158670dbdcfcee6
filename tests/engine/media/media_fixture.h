#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/device/log.h"
#include "engine/media/media_events.h"

namespace test {

/// A running, empty scene with the run's media hub, whose audio and animator reports are written to
/// `journal` as "kind clip @object" and "object.parameter=value" lines.
struct MediaFixture : ::testing::Test {
    // Before the runtime: its teardown still reports the stops of sources that were playing.
    std::vector<std::string> journal;
    std::vector<eng::AudioEvent> audio;
    eng::Connection audioHeard, animatorHeard;  // may outlive the signals, which go with the runtime
    eng::Runtime runtime;
    eng::MediaEvents& events = runtime.services().emplace<eng::MediaEvents>();
    eng::LogCapture log{runtime.log()};

    MediaFixture() {
        audioHeard = events.audio.connect([this](const eng::AudioEvent& e) {
            audio.push_back(e);
            journal.push_back(std::string(eng::audioEventKindName(e.kind)) + " " + e.clip + " @" + e.object);
        });
        animatorHeard = events.animator.connect([this](const eng::AnimatorEvent& e) {
            std::ostringstream line;
            line << e.object << "." << e.parameter << "=" << e.value;
            journal.push_back(line.str());
        });
        runtime.scenes().addScene("Test", [](eng::Scene&) {});
        runtime.scenes().loadScene(0);
        runtime.step();
    }
    eng::Scene& scene() { return *runtime.activeScene(); }
    std::vector<std::string> take() { return std::exchange(journal, {}); }
};

}  // namespace test
