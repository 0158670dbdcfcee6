#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/driver/headless_run.h"
#include "app/replay/window_recording.h"
#include "app/session/command_line.h"
#include "app/session/front_end_module.h"
#include "app/session/game_hooks.h"
#include "app/session/game_session.h"
#include "engine/core/runtime.h"

namespace {

// The game in a window, on the start scene, with the window's own settings file; traced and recorded
// when the command line asks. The window front end is a module opened only here and on a headless
// run's first `shot`, so a headless run that draws nothing maps none of SDL, OpenGL or the sound
// libraries.
int runWindow(app::CommandLine& line) {
    app::WindowRecording recording(line);
    if (recording.failure()) {
        std::fprintf(stderr, "%s\n", recording.failure()->c_str());
        return 1;
    }
    std::unique_ptr<eng::Runtime> runtime = app::makeGameRuntime(line);
    recording.begin(*runtime);
    const eng::Connection toStderr = runtime->log().addSink(eng::Log::stderrSink());
    const std::optional<int> start = runtime->scenes().resolve(line.start);
    if (!start) {
        std::fprintf(stderr, "vorn17: no scene '%s' in the build list\n", line.start.c_str());
        return recording.finish(2, std::cerr);
    }
    if (line.level) app::gameHooks().setLevel(*line.level);
    std::string error;
    const app::FrontEnd* frontEnd = app::loadFrontEnd(error);
    if (frontEnd == nullptr) {
        std::fprintf(stderr, "vorn17: cannot open the window: %s\n", error.c_str());
        return recording.finish(1, std::cerr);
    }
    return recording.finish(frontEnd->runWindow(*runtime, *start, recording.observer()), std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<app::CommandLine> line = app::parseCommandLine(argc, argv, exitCode);
    if (!line) return exitCode;
    return line->headless ? app::runHeadless(*line, {std::cin, std::cout, std::cerr}, app::moduleShooterMaker())
                          : runWindow(*line);
}
