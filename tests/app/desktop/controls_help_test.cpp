/*
 * Checks how bindings are put into words and how the controls help lists them. The name cases call
 * the wording functions directly, without a scene. The screen tests load a scene, open the help
 * through the window's panels and read back its rows, so the settings, the actions and the scene
 * all shape the result. The last test builds rows straight from the settings and checks only that
 * the help's card fits the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/desktop/action_input.h"
#include "app/desktop/binding_names.h"
#include "app/desktop/window_panels.h"
#include "panel_scenes.h"
#include "support/case_names.h"

namespace app {
namespace {

using test::PanelScreen;

// `key` chooses between the key wording and the gamepad button wording. An empty `readable` means
// the name is not known.
struct NameCase {
    std::string name;
    std::string settingsName;
    bool key;
    std::string readable;
};

class BindingNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(BindingNames, ReadAsAPlayerSaysThem) {
    const NameCase& c = GetParam();
    EXPECT_EQ(c.key ? readableKey(c.settingsName) : readableButton(c.settingsName), c.readable);
}

// Keys are found whatever their letter case, so "left shift" and "Left Shift" read the same. Some
// names change on the way, such as "Return" to "Enter". An unknown name gives an empty string
// rather than an echo of itself.
INSTANTIATE_TEST_SUITE_P(
    KeysAndButtons, BindingNames,
    ::testing::Values(NameCase{"left shift", "Left Shift", true, "Left Shift"},
                      NameCase{"lower case key", "left shift", true, "Left Shift"}, NameCase{"letter", "w", true, "W"},
                      NameCase{"return", "Return", true, "Enter"}, NameCase{"escape", "Escape", true, "Esc"},
                      NameCase{"space", "Space", true, "Space"}, NameCase{"shifted", "Shift+Tab", true, "Shift+Tab"},
                      NameCase{"no such key", "Hyperdrive", true, ""}, NameCase{"pad a", "a", false, "A"},
                      NameCase{"shoulder", "rightshoulder", false, "right shoulder"},
                      NameCase{"d-pad", "dpup", false, "d-pad up"}, NameCase{"start", "start", false, "Start"},
                      NameCase{"no such button", "turbo", false, ""}),
    test::caseNames());

// The help opened by its key on a screen the test builds, with the window's default bindings or
// others.
struct ControlsHelpTest : test::SceneFixture {
    // Change this before calling helpOn(), which builds the actions and the panels from it.
    DesktopSettings settings = DesktopSettings::defaults();
    std::unique_ptr<ActionInput> actions;
    // Declared after `actions`, which the panels are built on, so that the panels are destroyed
    // first.
    std::unique_ptr<WindowPanels> panels;

    // Loads the scene, builds the actions and then the panels on it, and opens the help with its
    // own action. The rows come back as a copy, so a test may keep them.
    std::vector<HelpRow> helpOn(PanelScreen screen) {
        load([screen](eng::Scene& s) { test::buildPanelScreen(s, screen); });
        actions = std::make_unique<ActionInput>(runtime, settings);
        // The options link reads default values and drops what is written, as these tests change
        // no option.
        panels = std::make_unique<WindowPanels>(runtime, settings, *actions,
                                                OptionsLink{[] { return OptionValues{}; }, [](const OptionValues&) {}});
        actions->update(false);
        EXPECT_TRUE(panels->controlDown({}, {Action::ControlsHelp}));
        EXPECT_TRUE(panels->help().isOpen());
        return panels->help().rows();
    }
};

// Keeps the order of the rows but drops their keys, for tests that care only whether a control is
// listed.
std::vector<std::string> captions(const std::vector<HelpRow>& rows) {
    std::vector<std::string> out;
    for (const HelpRow& row : rows) out.push_back(row.what);
    return out;
}

// A caption in neither list is not checked, so a new control does not break these cases.
struct ScreenCase {
    std::string name;
    PanelScreen screen;
    std::vector<std::string> listed;
    std::vector<std::string> notListed;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ControlsHelpScreens : public ControlsHelpTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ControlsHelpScreens, ListTheControlsOfWhatIsShownNow) {
    const ScreenCase& c = GetParam();
    const std::vector<std::string> shown = captions(helpOn(c.screen));
    for (const std::string& caption : c.listed)
        EXPECT_NE(std::find(shown.begin(), shown.end(), caption), shown.end()) << caption << " is not listed";
    for (const std::string& caption : c.notListed)
        EXPECT_EQ(std::find(shown.begin(), shown.end(), caption), shown.end()) << caption << " is listed";
}

// A form does not offer the change into itself: the robot lacks "Change into the robot" and the
// car "Change into the car". On the pause panel the driving and firing controls give way to the
// focus ones, while "Pause, resume" stays.
INSTANTIATE_TEST_SUITE_P(
    Screens, ControlsHelpScreens,
    ::testing::Values(
        ScreenCase{"robot",
                   PanelScreen::Robot,
                   {"Forward, throttle", "Left", "Fire", "Next weapon", "Fly, land", "Change into the car",
                    "Change into the plane", "Next form", "Pause, resume", "This help", "Full screen"},
                   {"Handbrake", "Change into the robot", "Restart", "Focus up", "Back", "Options"}},
        ScreenCase{"car",
                   PanelScreen::Car,
                   {"Forward, throttle", "Back, brake", "Handbrake", "Change into the robot", "Pause, resume"},
                   {"Fire", "Fly, land", "Change into the car", "Focus up", "Options"}},
        ScreenCase{"pause panel",
                   PanelScreen::Paused,
                   {"Pause, resume", "Restart", "Home", "Options", "This help", "Focus up", "Next button",
                    "Press the focused button"},
                   {"Fire", "Forward, throttle", "Change into the car", "Next form", "Back"}},
        ScreenCase{"main menu",
                   PanelScreen::MainMenu,
                   {"Focus up", "Focus down", "Next button", "Press the focused button", "Options"},
                   {"Fire", "Pause, resume", "Forward, throttle", "Back", "Restart"}}),
    test::caseNames());

TEST_F(ControlsHelpTest, EachRowShowsItsKeysAndGamepadControlsAsThePlayerReadsThem) {
    const std::vector<HelpRow> rows = helpOn(PanelScreen::Robot);
    // An unlisted caption gives an empty row, so the comparison fails with both values printed
    // instead of reading past the end.
    auto row = [&](const std::string& caption) {
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const HelpRow& r) { return r.what == caption; });
        return it == rows.end() ? HelpRow{} : *it;
    };
    EXPECT_EQ(row("Fire"), (HelpRow{"Fire", "Space", "A"}));
    // Several bindings share one cell, joined by commas in the order of the settings. The stick is
    // named beside the trigger although it is not a button.
    EXPECT_EQ(row("Forward, throttle"), (HelpRow{"Forward, throttle", "W, Up", "right trigger, left stick"}));
    EXPECT_EQ(row("Pause, resume"), (HelpRow{"Pause, resume", "Esc", "Start"}));
}

TEST_F(ControlsHelpTest, ARebindingInTheSettingsFileShowsAndNamesNothingBindsAreLeftOut) {
    eng::Log log;
    // Of the three keys for fire, "Nonsense" is dropped and the other two keep their order, giving
    // "K, Right Ctrl". The next weapon action is left with no known key or button, so its whole
    // row goes.
    settings = DesktopSettings::parse(
        "[keys]\nfire = K, Nonsense, Right Ctrl\nnext_weapon = Nonsense\n[gamepad]\nfire = rightshoulder\nnext_weapon "
        "= turbo\n",
        "test", log);
    const std::vector<HelpRow> rows = helpOn(PanelScreen::Robot);
    EXPECT_NE(std::find(rows.begin(), rows.end(), HelpRow{"Fire", "K, Right Ctrl", "right shoulder"}), rows.end());
    const std::vector<std::string> shown = captions(rows);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "Next weapon"), shown.end())
        << "bound to no key or button that exists";
}

TEST(ControlsHelpCard, EveryListingFromOneLineToAllActionsStaysOnTheScreen) {
    const DesktopSettings settings = DesktopSettings::defaults();
    // The predicate accepts every action, which gives the longest listing possible without needing
    // a scene.
    const std::vector<HelpRow> all = controlsHelpRows(settings, [](Action) { return true; });
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kActionCount)) << "every action has a default binding";
    // Takes the first `count` rows each time, so a card size that fails only at some lengths is
    // caught too. The ASSERT above makes sure the last round covers all actions.
    for (std::size_t count = 1; count <= all.size(); ++count) {
        ControlsHelp help;
        help.open({all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count)}, "Close: Esc");
        const eng::Rect card = help.card();
        EXPECT_TRUE(card.x >= 0 && card.y >= 0 && card.x + card.width <= 1280 && card.y + card.height <= 720)
            << count << " lines";
    }
}

}  // namespace
}  // namespace app
