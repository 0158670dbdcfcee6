#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/driver/headless_run.h"
#include "app/session/command_line.h"
#include "app/session/front_end_module.h"
#include "app/session/game_hooks.h"
#include "app/session/game_session.h"
#include "engine/core/runtime.h"

namespace {

// The game in a window, on the start scene, with the window's own settings file. The window front end
// is a module opened only here and on a headless run's first `shot`, so a headless run that draws
// nothing maps none of SDL, OpenGL or the sound libraries.
int runWindow(app::CommandLine& line) {
    std::unique_ptr<eng::Runtime> runtime = app::makeGameRuntime(line);
    const eng::Connection toStderr = runtime->log().addSink(eng::Log::stderrSink());
    const std::optional<int> start = runtime->scenes().resolve(line.start);
    if (!start) {
        std::fprintf(stderr, "vorn17: no scene '%s' in the build list\n", line.start.c_str());
        return 2;
    }
    if (line.level) app::gameHooks().setLevel(*line.level);
    std::string error;
    const app::FrontEnd* frontEnd = app::loadFrontEnd(error);
    if (frontEnd == nullptr) {
        std::fprintf(stderr, "vorn17: cannot open the window: %s\n", error.c_str());
        return 1;
    }
    return frontEnd->runWindow(*runtime, *start);
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<app::CommandLine> line = app::parseCommandLine(argc, argv, exitCode);
    if (!line) return exitCode;
    return line->headless ? app::runHeadless(*line, {std::cin, std::cout, std::cerr}, app::moduleShooterMaker())
                          : runWindow(*line);
}
