/*
 * Checks how the desktop settings come about: the defaults, the text of a settings file laid over
 * them, and the choice between the player's file and the packaged one. Bad lines and unreadable
 * files are logged and passed over, and the value or file that comes next holds. The fixture
 * captures the log and the tests compare whole messages, so a change of wording there has to be
 * made here too.
 */
#include <gtest/gtest.h>

#include "app/desktop/desktop_settings.h"
#include "engine/device/settings_file.h"
#include "support/temp_dir.h"
#include "support/unreadable_files.h"

namespace app {
namespace {

using Names = std::vector<std::string>;

// The capture is built on the log and so must be declared after it.
struct DesktopSettingsTest : ::testing::Test {
    eng::Log log;
    eng::LogCapture captured{log};
};

TEST_F(DesktopSettingsTest, AFreshInstallPlaysWithTheDocumentedKeys) {
    const DesktopSettings s = DesktopSettings::defaults();
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.height, 720);
    EXPECT_EQ(s.frameCap, 60);
    // The order of the names counts in these comparisons.
    EXPECT_EQ(s.keys.at(Action::StickUp), (Names{"W", "Up"}));
    EXPECT_EQ(s.keys.at(Action::Fire), (Names{"Space"}));
    EXPECT_EQ(s.keys.at(Action::FireWeapon), (Names{"E"}));
    EXPECT_EQ(s.keys.at(Action::NextWeapon), (Names{"Q"}));
    EXPECT_EQ(s.buttons.at(Action::FireWeapon), (Names{"onfireweapon"}));
    EXPECT_EQ(s.gamepad.at(Action::NextWeapon), (Names{"dpright"}));
    EXPECT_EQ(s.keys.at(Action::Fly), (Names{"F"}));
    EXPECT_EQ(s.keys.at(Action::FormPlane), (Names{"5"}));
    EXPECT_EQ(s.keys.at(Action::Pause), (Names{"Escape"}));
    EXPECT_EQ(s.keys.at(Action::Screenshot), (Names{"F12"}));
    EXPECT_EQ(s.keys.at(Action::FpsOverlay), (Names{"F3"}));
    EXPECT_EQ(s.keys.at(Action::Fullscreen), (Names{"F11"}));
    // One action may name several scene buttons.
    EXPECT_EQ(s.buttons.at(Action::Fly), (Names{"onflymode(true)", "onflymode(false)"}));
    EXPECT_EQ(s.gamepad.at(Action::Pause), (Names{"start"}));
}

TEST_F(DesktopSettingsTest, TheFileOverridesWhatItNamesAndKeepsTheRest) {
    // Spaces around "=" are optional, "off" reads as false and the "#" line is ignored.
    const DesktopSettings s = DesktopSettings::parse(
        "# mine\n[window]\nwidth = 1920\nheight=1080\nvsync = off\nframe_cap = 0\n"
        "[audio]\nmusic = 0.25\n[keys]\nfire = Return, Keypad 0\n[buttons]\nfire = onfirewithweaponsystem\n",
        "mine.ini", log);
    EXPECT_EQ(s.width, 1920);
    EXPECT_EQ(s.height, 1080);
    EXPECT_FALSE(s.vsync);
    EXPECT_EQ(s.frameCap, 0);
    EXPECT_FLOAT_EQ(s.musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(s.masterVolume, 1);
    // A list in the file replaces the default one as a whole: Space no longer fires.
    EXPECT_EQ(s.keys.at(Action::Fire), (Names{"Return", "Keypad 0"}));
    EXPECT_EQ(s.keys.at(Action::Fly), (Names{"F"}));
    EXPECT_EQ(s.buttons.at(Action::Fire), (Names{"onfirewithweaponsystem"}));
    EXPECT_TRUE(captured.lines().empty());
}

TEST_F(DesktopSettingsTest, BadLinesAreLoggedWithTheirLineAndSkipped) {
    const DesktopSettings s = DesktopSettings::parse(
        "[window]\nwidth = wide\nframe_cap = -1\nfullscreen = maybe\ncolour = blue\n[audio]\nmaster = 2\n"
        "[keys]\njump = Space\n[broken\nno equals sign\nju\x1bmp = Space\n[window]\nco\x1blour = blue\n",
        "bad.ini", log);
    // A rejected value leaves the default in place; it is not moved to the nearest allowed one, so
    // a frame cap of -1 gives 60 and not 0.
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.frameCap, 60);
    EXPECT_FLOAT_EQ(s.masterVolume, 1);
    EXPECT_EQ(captured.texts(),
              (Names{"bad.ini:2: window.width must be a whole number from 320 to 16384; line skipped",
                     "bad.ini:3: window.frame_cap must be a whole number from 0 to 1000; line skipped",
                     "bad.ini:4: window.fullscreen must be true or false; line skipped",
                     "bad.ini:5: unknown setting window.colour; line skipped",
                     "bad.ini:7: audio.master must be a number from 0 to 1; line skipped",
                     "bad.ini:9: unknown action jump; line skipped",
                     "bad.ini:10: a section name needs a closing \"]\"; line skipped",
                     "bad.ini:11: expected \"key = value\"; line skipped",
                     "bad.ini:12: unknown action ju\\x1bmp; line skipped",
                     "bad.ini:14: unknown setting window.co\\x1blour; line skipped"}));
}

TEST_F(DesktopSettingsTest, ThePlayersOwnFileComesBeforeThePackagedOne) {
    test::TempDir mine, packaged;
    test::writeFile(packaged / DesktopSettings::kFileName, "[window]\nwidth = 800\n");
    // The player's folder is still empty here, so the packaged width of 800 is used. Once the
    // player's file exists, its 1600 wins.
    EXPECT_EQ(DesktopSettings::load(mine.path(), packaged.path(), log).width, 800);
    test::writeFile(mine / DesktopSettings::kFileName, "[window]\nwidth = 1600\n");
    EXPECT_EQ(DesktopSettings::load(mine.path(), packaged.path(), log).width, 1600);
    test::TempDir empty;
    // Drops what the earlier loads logged, so that only the message about the missing file is
    // compared.
    captured.clear();
    EXPECT_EQ(DesktopSettings::load(empty.path(), empty.path(), log).width, 1280);
    EXPECT_EQ(captured.texts(),
              (Names{"Desktop: no vorn17-desktop.ini found; the default window, sound and key settings hold"}));
}

TEST_F(DesktopSettingsTest, APlayersFileThatCannotBeReadIsSaidWithItsReasonAndThePackagedOneHolds) {
    test::TempDir mine, packaged;
    test::writeFile(packaged / DesktopSettings::kFileName, "[window]\nwidth = 800\n");
    const std::filesystem::path file = mine / DesktopSettings::kFileName;
    // Each case makes the same path unreadable in its own way and brings the reason expected in
    // the log.
    for (const test::UnreadableFile& c : test::unreadableFiles(eng::settings_file::kMaxBytes)) {
        SCOPED_TRACE(c.name);
        captured.clear();
        c.make(file);
        // 800 shows that the search went on to the packaged file; falling back to the defaults
        // would give 1280.
        EXPECT_EQ(DesktopSettings::load(mine.path(), packaged.path(), log).width, 800);
        EXPECT_EQ(captured.texts(),
                  (Names{"Desktop: cannot read " + file.string() + " (" + c.reason + "); it is passed over"}));
    }
}

TEST(PackagedDesktopSettingsTest, TheShippedFileReadsWithoutAComplaint) {
    eng::Log log;
    eng::LogCapture captured(log);
    // Found from the path of this source file, so the test needs the source tree where it was
    // compiled.
    const std::filesystem::path assets = std::filesystem::path(__FILE__).parent_path() / "../../../assets";
    // The same folder is given for both places, so the file is found whichever is tried first.
    const DesktopSettings s = DesktopSettings::load(assets, assets, log);
    EXPECT_TRUE(captured.lines().empty()) << (captured.texts().empty() ? "" : captured.texts().front());
    // A changed default binding must also be changed in the shipped file, or this fails. Only the
    // bindings are compared, so the window and sound values there may differ from the defaults.
    EXPECT_EQ(s.keys, DesktopSettings::defaults().keys) << "the file spells out the defaults";
    EXPECT_EQ(s.buttons, DesktopSettings::defaults().buttons);
    EXPECT_EQ(s.gamepad, DesktopSettings::defaults().gamepad);
}

}  // namespace
}  // namespace app
