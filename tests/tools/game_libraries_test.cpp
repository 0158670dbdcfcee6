// The game binary as it ships: a headless run that draws nothing maps none of the window, GL, sound or
// web libraries, and a `shot` opens the window module and draws through it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kGame = VORN17_GAME;
// What only the window front end, or a web request, needs.
const std::vector<std::string> kDrawingAndWebLibraries = {"vorn17-window", "libSDL2",  "libepoxy", "libGL",
                                                          "libasound",     "libpulse", "libX11",   "libcurl"};

struct GameRun {
    test::Finished finished;
    std::vector<std::string> loaded;  // every object the dynamic loader mapped, as it named them
};

// `script` on a headless run of the game (the built one unless told) in a fresh data folder, under the
// loader's own report of the files it maps (LD_DEBUG=files, on standard error).
GameRun play(const std::string& script, const fs::path& data, const std::string& game = kGame) {
    GameRun run;
    run.finished = test::runTool(game, {"--headless", "--script", "-", "--data-dir", data.string()},
                                 {"LD_DEBUG=files", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, script);
    std::istringstream err(run.finished.err);
    for (std::string line; std::getline(err, line);) {
        const std::size_t at = line.find("file=");
        if (at == std::string::npos) continue;
        const std::size_t end = line.find_first_of(" \t", at);
        run.loaded.push_back(line.substr(at + 5, end == std::string::npos ? end : end - at - 5));
    }
    return run;
}

bool loadedAny(const GameRun& run, const std::string& part) {
    for (const std::string& name : run.loaded)
        if (name.find(part) != std::string::npos) return true;
    return false;
}

// A PNG's size from its header chunk, or {0, 0} when the file is no PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[12] != 'I')
        return {0, 0};
    const auto word = [&](int at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
               std::uint32_t(header[at + 2]) << 8 | header[at + 3];
    };
    return {word(16), word(20)};
}

TEST(GameLibraries, AHeadlessRunThatDrawsNothingMapsNoWindowSoundOrWebLibrary) {
    test::TempDir data;
    const GameRun run = play("frames 30\nquit\n", data.path());
    ASSERT_EQ(run.finished.exitCode, 0) << run.finished.err;
    ASSERT_TRUE(loadedAny(run, "libBulletDynamics")) << "the loader's report was read:\n" << run.finished.err;
    for (const std::string& library : kDrawingAndWebLibraries)
        EXPECT_FALSE(loadedAny(run, library)) << library << " was mapped for a run that draws nothing";
}

TEST(GameLibraries, AShotOpensTheWindowModuleAndDrawsTheFrame) {
    test::TempDir data;
    const fs::path picture = data.path() / "frame.png";
    const GameRun run = play("frames 2\nshot " + picture.string() + "\nquit\n", data.path() / "store");
    ASSERT_EQ(run.finished.exitCode, 0) << run.finished.err;
    EXPECT_TRUE(loadedAny(run, "vorn17-window.so"));
    EXPECT_TRUE(loadedAny(run, "libSDL2"));
    EXPECT_EQ(pngSize(picture), std::make_pair(std::uint32_t{1280}, std::uint32_t{720}));
}

TEST(GameLibraries, AProgramWithoutItsWindowModulePlaysHeadlessAndSaysWhereItLookedForTheWindow) {
    test::TempDir folder;
    const fs::path alone = folder.path() / "bin" / "vorn17";
    fs::create_directories(alone.parent_path());
    fs::copy_file(kGame, alone);

    const GameRun shot = play("frames 2\nshot " + (folder.path() / "frame.png").string() + "\nquit\n",
                              folder.path() / "store", alone.string());
    EXPECT_EQ(shot.finished.exitCode, 2) << "a shot with no renderer is a script error";
    EXPECT_NE(shot.finished.out.find("no renderer for screenshots: the window module vorn17-window.so is not "
                                     "installed beside " +
                                     alone.string()),
              std::string::npos)
        << shot.finished.out;
    EXPECT_FALSE(fs::exists(folder.path() / "frame.png"));

    const test::Finished window = test::runTool(alone.string(), {"--data-dir", (folder.path() / "store").string()});
    EXPECT_EQ(window.exitCode, 1);
    EXPECT_NE(window.err.find("vorn17: cannot open the window: the window module"), std::string::npos) << window.err;
}

}  // namespace
