/*
 * Puts each kind of hostile file in the place of each data file the game reads, and checks that
 * the reader falls back to its defaults and gives the reason in one line. The table kDataFiles
 * pairs a file with a function that runs the smallest thing reading it, checks the defaults and
 * returns the lines it logged. The fixture copies the assets, the test spoils one file in the
 * copy, calls the function and searches those lines. Most functions work through a Session, which
 * starts the game and keeps its log. Statics are reset before and after each case, since the cases
 * share one process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/desktop/desktop_settings.h"
#include "app/session/game_session.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/device/log.h"
#include "engine/device/requests.h"
#include "engine/media/audio_source.h"
#include "game/consent/privacy_text_getter.h"
#include "game/scenes/gameplay_scene.h"
#include "platform/ads_mediation/ads_mediation.h"
#include "support/case_names.h"
#include "support/headless_game.h"
#include "support/hostile_files.h"
#include "support/temp_dir.h"
#include "support/unreadable_files.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using test::HostileFile;

// Found from this source file's path as compiled in, two folders up, so the source tree must still
// be there when the tests run.
fs::path sourceAssets() { return fs::path(__FILE__).parent_path() / "../../assets"; }

// A copy of the packaged folder and an empty data folder, as a fresh install leaves them.
struct Folders {
    fs::path assets;
    fs::path data;
};

// The game as `vorn17` starts it on those folders, every line it logged kept from the first.
class Session {
public:
    explicit Session(const Folders& folders) {
        CommandLine line = test::quietHeadlessLine(folders.data);
        line.device.assetsDir = folders.assets;
        runtime = makeGameRuntime(line);
        // Lines logged while the runtime was being made can't be captured, as its log didn't exist
        // before; they are copied from the set-up lines. The capture starts right after, with no
        // frame in between, so no line falls in the gap.
        for (const eng::LogLine& setUp : runtime->log().setUpLines()) lines.push_back(setUp.text);
        capture = std::make_unique<eng::LogCapture>(runtime->log());
    }

    // Set-up lines first, then the captured ones, which is the order they were logged in.
    std::vector<std::string> allLines() const {
        std::vector<std::string> all = lines;
        for (const std::string& text : capture->texts()) all.push_back(text);
        return all;
    }

    /// The level, after its first frames.
    eng::Scene& openGameplay() {
        // The scene is looked up only after three frames, when the load has taken effect. The
        // reference must not be used once the Session is gone.
        runtime->scenes().loadScene(game::kGamePlayScene);
        runtime->step(3);
        eng::Scene* scene = runtime->activeScene();
        EXPECT_EQ(scene->name(), game::kGamePlayScene) << "the level opens";
        return *scene;
    }

    std::unique_ptr<eng::Runtime> runtime;
    std::vector<std::string> lines;
    // After the runtime, so it lets go of the runtime's log first.
    std::unique_ptr<eng::LogCapture> capture;
};

// Unreadable placements leave an empty list, yet hideAllAds stays false: having no placements is
// not the same as ads being switched off.
std::vector<std::string> startWithoutAds(const Folders& folders) {
    Session session(folders);
    session.runtime->step(3);
    const plat::AdConfig& config = session.runtime->services().get<plat::AdsMediation>().config();
    EXPECT_TRUE(config.placements.empty());
    EXPECT_FALSE(config.hideAllAds);
    return session.allLines();
}

// `source` names the settings file that was read, so an empty one shows that the built-in values
// are in use.
std::vector<std::string> startOnBuiltInSettings(const Folders& folders) {
    Session session(folders);
    session.runtime->step(3);
    EXPECT_TRUE(session.runtime->device().settings().source.empty()) << "no settings file was read";
    return session.allLines();
}

std::vector<std::string> playTheLevelSilent(const Folders& folders) {
    Session session(folders);
    const eng::Scene& level = session.openGameplay();
    const eng::AudioSource* music = level.findWithTag("MainCamera")->getComponent<eng::AudioSource>();
    // The clip object must exist even though its file can't be read, since it is dereferenced
    // here; only its length drops to 0.
    EXPECT_EQ(music->clip->length, 0) << "the music that cannot be read counts as ended";
    return session.allLines();
}

// The object tagged "controls" is looked up after the level's first frames; finding it shows that
// the level was set up without its layout file.
std::vector<std::string> playTheDefaultCity(const Folders& folders) {
    Session session(folders);
    EXPECT_NE(session.openGameplay().findWithTag("controls"), nullptr) << "the player is placed in the city";
    return session.allLines();
}

std::vector<std::string> openTheFirstSceneWithoutPrivacyText(const Folders& folders) {
    Session session(folders);
    session.runtime->scenes().loadScene(0);
    session.runtime->step(10);
    // The text is a static member and outlives any one Session, so a value from another case could
    // show up here but for the resets around each test.
    EXPECT_TRUE(PrivacyTextGetter::privacy_Content.empty());
    EXPECT_EQ(session.runtime->scenes().activeSceneIndex(), 0) << "the first scene runs on";
    return session.allLines();
}

// A file request does not log: what it says is its error, which the requester logs.
std::vector<std::string> requestTheFile(const Folders& folders) {
    // The request is declared after the session and is therefore destroyed before it.
    Session session(folders);
    const std::unique_ptr<eng::Request> request = session.runtime->device().requests().get("vorn17/UserDetails.xml");
    // Two frames are enough for the request to finish; it must then be done but not succeeded,
    // with an empty text.
    session.runtime->step(2);
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_TRUE(request->text().empty());
    return {request->error()};
}

// Needs no running game: the loader is called directly with a log of its own, and width and keys
// are compared as samples of the defaults.
std::vector<std::string> loadDefaultDesktopSettings(const Folders& folders) {
    eng::Log log;
    const eng::LogCapture capture(log);
    const DesktopSettings settings = DesktopSettings::load(folders.data, folders.assets, log);
    EXPECT_EQ(settings.width, DesktopSettings::defaults().width);
    EXPECT_EQ(settings.keys, DesktopSettings::defaults().keys);
    return capture.texts();
}

// A data file the game reads, where it lies in the packaged folder, and the smallest whole thing that
// reads it: it runs on with its defaults (checked inside) and gives back what it logged.
struct DataFile {
    const char* name;
    const char* file;
    std::vector<std::string> (*run)(const Folders&);
};

// gtest finds this by argument-dependent lookup and prints the name in failure messages in place
// of the struct's raw bytes.
void PrintTo(const DataFile& data, std::ostream* out) { *out << data.name; }

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. The paths are relative to the assets folder.
const DataFile kDataFiles[] = {
    {"placements", "ads/placements.json", startWithoutAds},
    {"sound_clip", "sounds/music/level_loop.wav", playTheLevelSilent},
    {"game_settings", "vorn17.ini", startOnBuiltInSettings},
    {"desktop_settings", "vorn17-desktop.ini", loadDefaultDesktopSettings},
    {"file_request", "vorn17/UserDetails.xml", requestTheFile},
    {"city_layout", "city/vorn_gameplay_city.json", playTheDefaultCity},
    {"privacy_text", "vorn17/UserContent.txt", openTheFirstSceneWithoutPrivacyText},
};

class UnreadableFile : public ::testing::TestWithParam<std::tuple<DataFile, HostileFile>> {
protected:
    void SetUp() override {
        eng::resetStatics();
        // Each case spoils its own copy, so the source assets stay as they are; the copy also
        // creates the target folder.
        fs::copy(sourceAssets(), folders.assets, fs::copy_options::recursive);
    }
    void TearDown() override { eng::resetStatics(); }

    test::TempDir dir;
    // Declared after `dir`, because its initialisers use it and members are built in order of
    // declaration.
    Folders folders{dir / "assets", dir / "data"};
};

TEST_P(UnreadableFile, TheGameRunsOnWithItsDefaultsAndSaysWhyInOneLine) {
    const auto& [data, kind] = GetParam();
    const fs::path file = folders.assets / data.file;
    // Done before `run`, as some of the files are read while the game starts.
    test::makeHostileFile(file, kind);

    const std::vector<std::string> lines = data.run(folders);

    const std::string reason = test::readerReason(kind);
    if (reason.empty()) return;  // a missing file: the run going on with its defaults is the whole case
    std::vector<std::string> saying;
    for (const std::string& line : lines)
        if (line.find(eng::printable(file.string())) != std::string::npos && line.find(reason) != std::string::npos)
            saying.push_back(line);
    // Zero lines would mean a silent fallback, two or more a repeated complaint; the whole log is
    // printed to tell which.
    EXPECT_EQ(saying.size(), 1u) << "one line names " << file << " and says \"" << reason << "\"; logged:\n"
                                 << ::testing::PrintToString(lines);
}

// Each of the seven data files meets each hostile kind. The name joins the two, as in
// "placements_" followed by the kind's name.
INSTANTIATE_TEST_SUITE_P(EveryDataFile, UnreadableFile,
                         ::testing::Combine(::testing::ValuesIn(kDataFiles),
                                            ::testing::ValuesIn(test::allHostileFiles())),
                         test::caseNames([](const std::tuple<DataFile, HostileFile>& c) {
                             return std::string(std::get<0>(c).name) + "_" + test::hostileFileName(std::get<1>(c));
                         }));

}  // namespace
}  // namespace app
