#include <gtest/gtest.h>

#include <filesystem>

#include "app/desktop/desktop_settings_writer.h"
#include "support/case_names.h"
#include "support/hostile_files.h"
#include "support/temp_dir.h"

namespace app {
namespace {

DesktopSettings panelValues() {
    DesktopSettings s = DesktopSettings::defaults();
    s.masterVolume = 0.5f;
    s.musicVolume = 0.3f;
    s.effectsVolume = 0;
    s.fullscreen = true;
    s.frameCap = 0;
    return s;
}

TEST(PanelSettingsText, RewritesThePanelsKeysWhereTheyStandAndKeepsEveryOtherLine) {
    const std::string before =
        "# mine\n[window]\nwidth = 800\n  fullscreen=false  \n; the cap\nframe_cap = 30\n\n"
        "[audio]\nmusic = 0.9\n\n[keys]\nfire = K\nmaster = 0.1\n[gamepad]\nfire = x\n";
    EXPECT_EQ(
        withPanelSettings(before, panelValues()),
        "# mine\n[window]\nwidth = 800\nfullscreen = true\n; the cap\nframe_cap = 0\n\n"
        "[audio]\nmusic = 0.3\nmaster = 0.5\neffects = 0\n\n[keys]\nfire = K\nmaster = 0.1\n[gamepad]\nfire = x\n");
}

TEST(PanelSettingsText, SectionsTheTextLacksAreAddedAtItsEnd) {
    EXPECT_EQ(withPanelSettings("[keys]\nfire = K", panelValues()),
              "[keys]\nfire = K\n\n[window]\nfullscreen = true\nframe_cap = 0\n\n[audio]\nmaster = 0.5\nmusic = 0.3\n"
              "effects = 0\n");
    EXPECT_EQ(withPanelSettings("", panelValues()),
              "[window]\nfullscreen = true\nframe_cap = 0\n\n[audio]\nmaster = 0.5\nmusic = 0.3\neffects = 0\n");
}

// A persistent and a packaged folder, and what the game reads back from them.
struct PanelSettingsSave : ::testing::Test {
    test::TempDir persistent, packaged;
    eng::Log log;

    DesktopSettings loaded() { return DesktopSettings::load(persistent.path(), packaged.path(), log); }
};

TEST_F(PanelSettingsSave, ThePlayersFileReadsBackWithTheNewValuesAndItsOwnBindings) {
    test::writeFile(persistent / DesktopSettings::kFileName,
                    "[keys]\nfire = K\n[gamepad]\nfire = x\n[buttons]\nfire = mybutton\n[window]\nwidth = 900\n");
    ASSERT_EQ(savePanelSettings(persistent.path(), packaged.path(), panelValues()), std::nullopt);
    const DesktopSettings s = loaded();
    EXPECT_FLOAT_EQ(s.masterVolume, 0.5f);
    EXPECT_FLOAT_EQ(s.musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(s.effectsVolume, 0);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.frameCap, 0);
    EXPECT_EQ(s.width, 900);
    EXPECT_EQ(s.keys.at(Action::Fire), std::vector<std::string>{"K"});
    EXPECT_EQ(s.gamepad.at(Action::Fire), std::vector<std::string>{"x"});
    EXPECT_EQ(s.buttons.at(Action::Fire), std::vector<std::string>{"mybutton"});
    EXPECT_EQ(s.keys.at(Action::Pause), std::vector<std::string>{"Escape"}) << "the defaults still fill the rest";
}

TEST_F(PanelSettingsSave, WithNoPlayersFileThePackagedBindingsAreCarriedOver) {
    test::writeFile(packaged / DesktopSettings::kFileName, "[keys]\nfire = J\n[audio]\nmaster = 0.8\n");
    ASSERT_EQ(savePanelSettings(persistent.path(), packaged.path(), panelValues()), std::nullopt);
    const DesktopSettings s = loaded();
    EXPECT_EQ(s.keys.at(Action::Fire), std::vector<std::string>{"J"});
    EXPECT_FLOAT_EQ(s.masterVolume, 0.5f);
    EXPECT_EQ(test::readFile(packaged / DesktopSettings::kFileName), "[keys]\nfire = J\n[audio]\nmaster = 0.8\n");
}

class PanelSettingsHostile : public PanelSettingsSave, public ::testing::WithParamInterface<test::HostileFile> {};

TEST_P(PanelSettingsHostile, WhatCannotBeReadIsLeftAloneAndSaid) {
    const test::HostileFile kind = GetParam();
    const std::filesystem::path file = persistent / DesktopSettings::kFileName;
    test::makeHostileFile(file, kind);
    const auto error = savePanelSettings(persistent.path(), packaged.path(), panelValues());
    if (kind == test::HostileFile::Missing) {
        EXPECT_EQ(error, std::nullopt);
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
        return;
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->empty());
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file))) << "replaced";
    for (const auto& entry : std::filesystem::directory_iterator(persistent.path()))
        EXPECT_EQ(entry.path().filename(), DesktopSettings::kFileName) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(Files, PanelSettingsHostile, ::testing::ValuesIn(test::allHostileFiles()),
                         [](const auto& info) { return test::hostileFileName(info.param); });

}  // namespace
}  // namespace app
