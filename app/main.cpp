#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/driver/command_line.h"
#include "app/driver/game_session.h"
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

// Until the window exists, playing means watching the start scene run headless for six seconds.
int runDemo(app::CommandLine& line) {
    std::unique_ptr<eng::Runtime> runtime = app::makeGameRuntime(line);
    runtime->log().addSink(eng::Log::stderrSink());
    const std::optional<int> start = runtime->scenes().resolve(line.start);
    if (!start) {
        std::fprintf(stderr, "vorn17: no scene '%s' in the build list\n", line.start.c_str());
        return 2;
    }
    runtime->scenes().loadScene(*start);
    runtime->step(6 * 60);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<app::CommandLine> line = app::parseCommandLine(argc, argv, exitCode);
    if (!line) return exitCode;
    return line->headless ? runHeadless(*line) : runDemo(*line);
}
