#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "app/desktop/desktop_app.h"
#include "app/driver/headless_run.h"
#include "app/replay/window_recording.h"
#include "app/session/command_line.h"
#include "app/session/game_hooks.h"
#include "app/session/game_session.h"
#include "engine/core/runtime.h"

namespace {

// The game in a window, on the start scene, with the window's own settings file; traced and recorded
// when the command line asks.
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
    eng::Paths& paths = runtime->device().paths();
    try {
        app::DesktopApp window(*runtime,
                               app::DesktopSettings::load(paths.persistent(), paths.packaged(), runtime->log()));
        recording.attach(window);
        return recording.finish(window.run(*start), std::cerr);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "vorn17: cannot open the window: %s (--headless --script FILE plays without one)\n",
                     e.what());
        return recording.finish(1, std::cerr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<app::CommandLine> line = app::parseCommandLine(argc, argv, exitCode);
    if (!line) return exitCode;
    return line->headless ? app::runHeadless(*line, {std::cin, std::cout, std::cerr}) : runWindow(*line);
}
