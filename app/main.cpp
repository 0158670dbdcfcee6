#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/driver/command_line.h"
#include "app/driver/headless_driver.h"
#include "app/driver/platform_services.h"
#include "engine/core/runtime.h"
#include "game/consent/a_game_utils.h"
#include "game/scenes/build_list.h"

namespace {

// A headless run: the script from a file or stdin, the trace to a file or stdout.
int runHeadless(eng::Runtime& runtime, const app::CommandLine& line) {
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
    app::Trace trace(line.trace.empty() ? std::cout : traceFile, runtime.clock());
    app::HeadlessDriver driver(runtime, trace, {line.start, line.level, line.maxSeconds});
    return driver.run(script);
}

// Until the window exists, playing means watching the start scene run headless for six seconds.
int runDemo(eng::Runtime& runtime, const app::CommandLine& line) {
    runtime.log().addSink(eng::Log::stderrSink());
    const std::optional<int> start = runtime.scenes().resolve(line.start);
    if (!start) {
        std::fprintf(stderr, "vorn17: no scene '%s' in the build list\n", line.start.c_str());
        return 2;
    }
    runtime.scenes().loadScene(*start);
    runtime.step(6 * 60);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<app::CommandLine> line = app::parseCommandLine(argc, argv, exitCode);
    if (!line) return exitCode;

    eng::RuntimeOptions options;
    options.fixedFrameStep = 1.0 / line->fps;
    options.seed = line->seed;
    options.device = std::move(line->device);
    eng::Runtime runtime(std::move(options));
    app::addPlatformServices(runtime, line->seed);
    AGameUtils::use(runtime.device());
    registerGameScenes(runtime.scenes());

    return line->headless ? runHeadless(runtime, *line) : runDemo(runtime, *line);
}
