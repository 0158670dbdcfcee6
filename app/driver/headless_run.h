#pragma once

#include <iosfwd>

#include "app/session/command_line.h"
#include "app/session/front_end.h"

namespace app {

/// Where a headless run turns when the command line names no file: the script from `in` for
/// `--script -`, the trace to `out` without `--trace`, and what went wrong to `errors`.
struct StandardStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& errors;
};

/// A headless run as `vorn17 --headless` makes it: reads the script, plays it (its shots drawn by
/// `makeShooter`'s shooter), writes the trace.
///
/// Exit codes: the driver's (0 done, 2 script error, 1 other failure), and 1 with one line on `errors`
/// when the script cannot be read (missing, a folder, not a regular file, a failed read: nothing runs)
/// or the trace cannot be written (it cannot be opened, or a write to it failed at any point: then
/// whatever the run's own result, since its record is lost). A pipe is `--script -`; a named pipe is
/// refused, as a mistyped path in CI must fail rather than wait.
int runHeadless(CommandLine& line, StandardStreams streams, ShooterMaker makeShooter = {});

}  // namespace app
