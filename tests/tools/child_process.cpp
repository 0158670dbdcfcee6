#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace test {
namespace {

using Clock = std::chrono::steady_clock;

void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

int exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& env) {
    int in[2];
    int out[2];
    int err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);

    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp;
    for (char** e = environ; *e != nullptr; ++e) envp.emplace_back(*e);
    envp.insert(envp.end(), env.begin(), env.end());

    const int spawned =
        posix_spawn(&pid_, program.c_str(), &actions, nullptr, pointers(argv).data(), pointers(envp).data());
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
    if (spawned != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
    }
    // A child that exits without reading its input must not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    fcntl(in_, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    closeFd(in_);
    closeFd(out_);
    closeFd(err_);
}

bool ChildProcess::pump(std::chrono::milliseconds wait, std::string_view* input) {
    if (input != nullptr && input->empty()) closeFd(in_);
    pollfd fds[3] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}, {input != nullptr ? in_ : -1, POLLOUT, 0}};
    if (out_ < 0 && err_ < 0) return false;
    if (poll(fds, 3, static_cast<int>(wait.count())) <= 0) return true;

    char buffer[4096];
    const std::pair<int*, std::string*> outputs[] = {{&out_, &outText_}, {&err_, &errText_}};
    for (int i = 0; i < 2; ++i) {
        if (fds[i].revents == 0) continue;
        const ssize_t n = read(*outputs[i].first, buffer, sizeof buffer);
        if (n > 0) {
            outputs[i].second->append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            closeFd(*outputs[i].first);
        }
    }
    if (input != nullptr && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
        const ssize_t n = write(in_, input->data(), input->size());
        if (n > 0) {
            input->remove_prefix(static_cast<std::size_t>(n));
        } else if (errno != EAGAIN && errno != EINTR) {
            *input = {};  // the child closed its input; what is left cannot be delivered
        }
        if (input->empty()) closeFd(in_);
    }
    return out_ >= 0 || err_ >= 0;
}

Finished ChildProcess::reap(std::chrono::milliseconds limit, std::string_view input) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline && pump(std::chrono::milliseconds(50), &input)) {
    }
    Finished result;
    int status = 0;
    while (Clock::now() < deadline) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            result.exitCode = exitCodeOf(status);
            pid_ = -1;
            break;
        }
        pump(std::chrono::milliseconds(20));
    }
    if (pid_ > 0) {  // overran its time: end it, and report -1 so the test fails visibly
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    result.out = outText_;
    result.err = errText_;
    return result;
}

Finished ChildProcess::finish(std::string_view input, std::chrono::milliseconds limit) { return reap(limit, input); }

Finished ChildProcess::stop(std::chrono::milliseconds limit) {
    if (pid_ > 0) kill(pid_, SIGTERM);
    return reap(limit, {});
}

std::optional<std::string> ChildProcess::waitForLine(std::string_view needle, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        for (std::size_t end; (end = outText_.find('\n', lineCursor_)) != std::string::npos;) {
            std::string line = outText_.substr(lineCursor_, end - lineCursor_);
            lineCursor_ = end + 1;
            if (line.find(needle) != std::string::npos) return line;
        }
        if (Clock::now() >= deadline || !pump(std::chrono::milliseconds(50))) return std::nullopt;
    }
}

Finished runTool(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env,
                 std::string_view input) {
    ChildProcess child(program, args, env);
    return child.finish(input);
}

}  // namespace test
