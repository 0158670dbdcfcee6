// The layers of the source tree (engine, platform, game, app, tools, bottom to top) and the links the
// CMake files declare, held against every #include of our own code.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "folder_links.h"
#include "include_check.h"
#include "support/temp_dir.h"

namespace test::layers {
namespace {

// An unreadable links file ends the test at once, because without links no folder would count as
// built by a target and the tree's files would be reported wholesale.
TEST(SourceTree, EveryIncludeOfOurOwnCodePointsDownTheLayersAtAFolderItsTargetLinks) {
    std::ifstream in(VORN17_FOLDER_LINKS);
    ASSERT_TRUE(in) << "the configure step writes " << VORN17_FOLDER_LINKS;
    const FolderLinks links(readFolderLinks(in));
    const Report report = checkTree(VORN17_SOURCE_DIR, links);
    // A wrong source directory would yield no files and so no violations; this check keeps the
    // test from passing with nothing examined.
    EXPECT_GT(report.filesChecked, 0u);
    // ADD_FAILURE does not stop the test, so one run lists every violation.
    for (const Violation& v : report.violations) ADD_FAILURE() << describe(v);
}

// A small tree of the same shape, its targets' links as the configure step writes them.
constexpr const char* kLinks = R"(engine/base engine_base
engine/math engine_math
engine/device engine_device engine_base SQLite::SQLite3
engine/core engine_core engine_math engine_device
engine/ui engine_ui engine_core
engine/physics engine_physics engine_core
platform/joystick platform_joystick engine_ui
platform/traffic platform_traffic engine_physics
game/level game_level engine_core
game/player game_player game_level platform_joystick
app/session app_session game_player
app vorn17 app_session
)";

// Goes through the same reader as the real links file. In each line of kLinks the first word is a
// folder, the second its target, and the rest what that target links.
FolderLinks sampleLinks() {
    std::istringstream in(kLinks);
    return FolderLinks(readFolderLinks(in));
}

struct IncludeCase {
    const char* name;
    const char* file;     // the including file, from the tree's top
    const char* include;  // what it includes
    const char* header;   // the file of the tree the include names; null for a header that is not ours
    const char* why;      // how the refusal starts; empty when the include is allowed
    bool angled = false;  // written <...> rather than "..."
};

class Include : public ::testing::TestWithParam<IncludeCase> {};

// Builds a tree of one including file and, where the case has one, its header, then runs the whole
// check on it. An allowed include must leave the including file without violations; a refused one
// must give exactly one, with the line, the include as written and the start of the reason.
TEST_P(Include, IsJudgedByTheLayersAndTheLinks) {
    const IncludeCase& c = GetParam();
    TempDir tree;
    const std::string written = c.angled ? "<" + std::string(c.include) + ">" : "\"" + std::string(c.include) + "\"";
    writeFile(tree / c.file, "// a file\n\n#include " + written + "\n");
    if (c.header) writeFile(tree / c.header, "#pragma once\n");

    std::vector<Violation> found;
    for (const Violation& v : checkTree(tree.path(), sampleLinks()).violations)
        if (v.file == c.file) found.push_back(v);

    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty vector.
    if (std::string(c.why).empty()) {
        EXPECT_TRUE(found.empty()) << describe(found.front());
        return;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].include, c.include);
    EXPECT_TRUE(found[0].why.starts_with(c.why)) << found[0].why;
}

// Layers and links are tried separately. game/player reaches engine/ui only through
// platform_joystick, which links engine_ui. Platform folders may meet, so joystick is refused
// traffic for the missing link alone, while engine/ui and engine/physics share a level whose
// folders may not meet. engine/base is below engine/math, yet engine_math declares no links, so
// that include is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, Include,
    ::testing::Values(
        IncludeCase{"DownALinkedLayer", "engine/core/object.cpp", "engine/math/vec3.h", "engine/math/vec3.h", ""},
        IncludeCase{"ThroughTheLinksOfALink", "game/player/robot.cpp", "engine/ui/button.h", "engine/ui/button.h", ""},
        IncludeCase{"BesideItselfByItsShortName", "game/level/timer.cpp", "timer.h", "game/level/timer.h", ""},
        IncludeCase{"TheAppOverItsFolders", "app/main.cpp", "app/session/game_session.h", "app/session/game_session.h",
                    ""},
        IncludeCase{"AHeaderThatIsNotOurs", "engine/core/object.cpp", "stb_image.h", nullptr, ""},
        IncludeCase{"UpALayer", "engine/math/vec3.cpp", "engine/core/object.h", "engine/core/object.h",
                    "engine/core is a layer above engine/math"},
        IncludeCase{"UpALayerInAngleBrackets", "engine/math/vec3.cpp", "engine/core/object.h", "engine/core/object.h",
                    "engine/core is a layer above engine/math", true},
        IncludeCase{"ALibraryHeaderInAngleBrackets", "engine/core/object.cpp", "vector", nullptr, "", true},
        IncludeCase{"UpFromTheGameToTheApp", "game/level/timer.cpp", "app/session/game_session.h",
                    "app/session/game_session.h", "app/session is a layer above game/level"},
        IncludeCase{"BesideItInTheEngine", "engine/ui/button.cpp", "engine/physics/body.h", "engine/physics/body.h",
                    "engine/physics stands beside engine/ui"},
        IncludeCase{"ASiblingItDoesNotLink", "platform/joystick/stick.cpp", "platform/traffic/lane.h",
                    "platform/traffic/lane.h", "platform_joystick does not link platform_traffic"},
        IncludeCase{"DownButNotLinked", "game/level/timer.cpp", "platform/traffic/lane.h", "platform/traffic/lane.h",
                    "game_level does not link platform_traffic"},
        IncludeCase{"TheBaseWithoutItsLink", "engine/math/vec3.cpp", "engine/base/signal.h", "engine/base/signal.h",
                    "engine_math does not link engine_base"},
        IncludeCase{"AFolderNoTargetBuilds", "game/level/timer.cpp", "game/menus/menu.h", "game/menus/menu.h",
                    "no target builds game/menus"},
        IncludeCase{"TestCode", "app/session/game_session.cpp", "tests/support/temp_dir.h", "tests/support/temp_dir.h",
                    "tests/support is test code"}),
    [](const ::testing::TestParamInfo<IncludeCase>& info) { return std::string(info.param.name); });

// The include of engine/core/object.h adds no second violation: with no target there are no links
// to judge it by. The violation belongs to the file as a whole, so its description has no line
// number. Both files count as checked, the header included.
TEST(SourceTreeFolders, AFolderNoTargetBuildsIsReportedOnceForEachFile) {
    TempDir tree;
    writeFile(tree / "game/menus/menu.cpp", "#include \"engine/core/object.h\"\n");
    writeFile(tree / "engine/core/object.h", "#pragma once\n");
    const Report report = checkTree(tree.path(), sampleLinks());
    EXPECT_EQ(report.filesChecked, 2u);
    ASSERT_EQ(report.violations.size(), 1u);
    EXPECT_EQ(describe(report.violations[0]),
              "game/menus/menu.cpp: no target builds game/menus, so no link says what it may use");
}

}  // namespace
}  // namespace test::layers
