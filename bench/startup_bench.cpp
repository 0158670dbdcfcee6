// Process start to the end of the first frame of a headless run whose script is only `quit`, in a fresh
// data folder each time, beside its floors in the same run: a process that builds a Bullet world of the
// gameplay scene's size and steps it once (`ratio` is the game over it), and a process that does nothing.
// The data folders are made and removed outside the timing, in TMPDIR, whose disk decides what the
// store's first-run syncs cost.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Milliseconds = std::chrono::duration<double, std::milli>;

/// Wall time of one run of `args` (the program first), standard output and error thrown away.
double runMilliseconds(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const double elapsed = Milliseconds(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed");
    return elapsed;
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "vorn17-startup-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        path_ = pattern;
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

enum class Start { FirstScene, Level };

/// One headless run of `quit` only; the level start goes straight into the third level.
std::vector<std::string> gameRun(Start start, const fs::path& script, const fs::path& data) {
    std::vector<std::string> args = {VORN17_GAME_BINARY, "--headless", "--script",
                                     script.string(),    "--data-dir", data.string()};
    if (start == Start::Level) args.insert(args.end(), {"--start", "Vorn_GamePlay", "--level", "2"});
    return args;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const auto start = static_cast<Start>(state.range(0));
    ScratchFolder scripts;
    const fs::path script = scripts.path() / "quit.script";
    std::ofstream(script) << "quit\n";

    double gameTotal = 0, worldTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        ScratchFolder data;
        const double game = runMilliseconds(gameRun(start, script, data.path()));
        // The floors run beside each game run, so all three see the same load on the machine.
        worldTotal += runMilliseconds({VORN17_FLOOR_WORLD});
        bareTotal += runMilliseconds({VORN17_FLOOR_BARE});
        gameTotal += game;
        state.SetIterationTime(game / 1000);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["world_ms"] = worldTotal / runs;
    state.counters["bare_ms"] = bareTotal / runs;
    state.counters["ratio"] = gameTotal / worldTotal;
}
BENCHMARK(BM_StartToFirstFrame)
    ->ArgName("level")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
