#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

struct Finished {
    int exitCode = -1;  // 128 + the signal when killed by one; -1 when it had to be killed for overrunning
    std::string out;
    std::string err;
};

/// A tool started by a test, with its three standard streams on pipes. Ended by its pid only; a child
/// still running when the object goes is killed and reaped.
class ChildProcess {
public:
    /// Starts `program` with `args`; `env` entries ("NAME=value") are added to this process's environment.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

    /// Feeds `input` to standard input, closes it and waits for the exit, collecting both outputs.
    Finished finish(std::string_view input = {}, std::chrono::milliseconds limit = std::chrono::seconds(30));

    /// Reads standard output until a line containing `needle` has arrived after the lines already
    /// returned; that line, or nothing at the time limit or when the output ends.
    std::optional<std::string> waitForLine(std::string_view needle,
                                           std::chrono::milliseconds limit = std::chrono::seconds(10));

    /// Sends SIGTERM to the child and waits for it, as finish() does.
    Finished stop(std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    // Moves whatever the child has written into the buffers, waiting at most `wait`; false once
    // both outputs are closed.
    bool pump(std::chrono::milliseconds wait, std::string_view* input = nullptr);
    Finished reap(std::chrono::milliseconds limit, std::string_view input);

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outText_;
    std::string errText_;
    std::size_t lineCursor_ = 0;
};

/// Runs a tool to its end: `input` on standard input, both outputs and the exit code back.
Finished runTool(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {}, std::string_view input = {});

}  // namespace test
