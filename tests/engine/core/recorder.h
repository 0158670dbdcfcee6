#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace test {

/// Writes "object:callback" for every lifecycle callback it receives into a shared journal. The journal
/// comes with the constructor because a component added to a running scene awakes inside addComponent.
class Recorder : public eng::Component {
public:
    explicit Recorder(std::vector<std::string>& journal, bool recordFrames = true)
        : journal(&journal), recordFrames(recordFrames) {}

    std::vector<std::string>* journal;
    bool recordFrames;  // update and lateUpdate too

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override {
        if (recordFrames) note("update");
    }
    void lateUpdate() override {
        if (recordFrames) note("lateUpdate");
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* callback) { journal->push_back(object().name() + ":" + callback); }
};

}  // namespace test
