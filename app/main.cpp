#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "app/desktop/desktop_app.h"
#include "app/driver/game_script.h"
#include "app/driver/headless_driver.h"
#include "app/session/command_line.h"
#include "app/session/game_hooks.h"
#include "app/session/game_session.h"
#include "engine/core/runtime.h"

namespace {

// A headless run: the script from a file or stdin, the trace to a file or stdout.
int runHeadless(app::CommandLine& line) {
    std::ifstream scriptFile;
    if (line.script != "-") {
        scriptFile.open(line.script);
        if (!scriptFile) {
            std::fprintf(stderr, "vorn17: can't read the script '%s'\n", line.script.c_str());
            return app::HeadlessDriver::kFailure;
        }
    }
    std::ofstream traceFile;
    if (!line.trace.empty()) {
        traceFile.open(line.trace, std::ios::trunc);
        if (!traceFile) {
            std::fprintf(stderr, "vorn17: can't write the trace '%s'\n", line.trace.c_str());
            return app::HeadlessDriver::kFailure;
        }
    }
    const app::Script script = app::parseScript(line.script == "-" ? std::cin : scriptFile);
    return app::runGameScript(line, script, line.trace.empty() ? std::cout : traceFile);
}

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
    return line->headless ? runHeadless(*line) : runWindow(*line);
}
