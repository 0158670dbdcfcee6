#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "app/desktop/desktop_app.h"
#include "app/driver/headless_run.h"
#include "app/session/command_line.h"
#include "app/session/game_hooks.h"
#include "app/session/game_session.h"
#include "engine/core/runtime.h"

namespace {

// The game in a window, on the start scene, with the window's own settings file.
int runWindow(app::CommandLine& line) {
    std::unique_ptr<eng::Runtime> runtime = app::makeGameRuntime(line);
    const eng::Connection toStderr = runtime->log().addSink(eng::Log::stderrSink());
    const std::optional<int> start = runtime->scenes().resolve(line.start);
    if (!start) {
        std::fprintf(stderr, "vorn17: no scene '%s' in the build list\n", line.start.c_str());
        return 2;
    }
    if (line.level) app::gameHooks().setLevel(*line.level);
    eng::Paths& paths = runtime->device().paths();
    try {
        app::DesktopApp window(*runtime,
                               app::DesktopSettings::load(paths.persistent(), paths.packaged(), runtime->log()));
        return window.run(*start);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "vorn17: cannot open the window: %s (--headless --script FILE plays without one)\n",
                     e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<app::CommandLine> line = app::parseCommandLine(argc, argv, exitCode);
    if (!line) return exitCode;
    return line->headless ? app::runHeadless(*line, {std::cin, std::cout, std::cerr}) : runWindow(*line);
}
