#include "app/driver/headless_run.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/driver/game_script.h"
#include "app/driver/headless_driver.h"
#include "app/driver/script.h"
#include "engine/base/whole_file.h"

namespace app {

namespace {

std::optional<Script> readScript(const std::string& name, std::istream& standardIn, std::ostream& errors) {
    if (name == "-") {
        Script script = parseScript(standardIn);
        if (!standardIn.bad()) return script;
        errors << "vorn17: can't read the script from standard input\n";
        return std::nullopt;
    }
    std::string error;
    const std::optional<std::string> text = eng::readWholeFile(name, error);
    if (!text) {
        errors << "vorn17: can't read the script '" << name << "': " << error << '\n';
        return std::nullopt;
    }
    std::istringstream in(*text);
    return parseScript(in);
}

}  // namespace

int runHeadless(CommandLine& line, StandardStreams streams, ShooterMaker makeShooter) {
    const std::optional<Script> script = readScript(line.script, streams.in, streams.errors);
    if (!script) return HeadlessDriver::kFailure;

    std::ofstream traceFile;
    if (!line.trace.empty()) {
        traceFile.open(line.trace, std::ios::trunc);
        if (!traceFile) {
            streams.errors << "vorn17: can't write the trace '" << line.trace << "': " << std::strerror(errno) << '\n';
            return HeadlessDriver::kFailure;
        }
    }
    std::ostream& trace = line.trace.empty() ? streams.out : traceFile;
    const int code = runGameScript(line, *script, trace, std::move(makeShooter));

    // Every record is flushed as it is written, so a failed write (a full disk) shows in the stream's
    // state; a file's close is its last chance to fail.
    trace.flush();
    if (traceFile.is_open()) traceFile.close();
    if (!trace) {
        streams.errors << "vorn17: the trace "
                       << (line.trace.empty() ? std::string("on standard output") : "'" + line.trace + "'")
                       << " was not written whole: a write to it failed\n";
        return HeadlessDriver::kFailure;
    }
    return code;
}

}  // namespace app
