#include <gtest/gtest.h>

#include <SDL.h>

#include "app/desktop/input_bindings.h"

namespace app {
namespace {

TEST(InputBindingsTest, EveryDefaultNameIsAKeyOrButtonSdlKnows) {
    eng::Log log;
    eng::LogCapture captured(log);
    const InputBindings bindings(DesktopSettings::defaults(), log);
    EXPECT_TRUE(captured.lines().empty()) << captured.texts().front();
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_W), (std::vector<Action>{Action::StickUp}));
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_LEFT), (std::vector<Action>{Action::StickLeft}));
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_5), (std::vector<Action>{Action::FormPlane}));
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_F11), (std::vector<Action>{Action::Fullscreen}));
    EXPECT_EQ(bindings.forButton(SDL_CONTROLLER_BUTTON_START), (std::vector<Action>{Action::Pause}));
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_E), (std::vector<Action>{Action::FireWeapon}));
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_Q), (std::vector<Action>{Action::NextWeapon}));
    EXPECT_EQ(bindings.forButton(SDL_CONTROLLER_BUTTON_DPAD_UP), (std::vector<Action>{Action::FireWeapon}));
    EXPECT_TRUE(bindings.forKey(SDL_SCANCODE_Z).empty());
}

TEST(InputBindingsTest, UnknownNamesAreLoggedAndLeftOutAndOneKeyCanWorkTwoActions) {
    eng::Log log;
    eng::LogCapture captured(log);
    DesktopSettings s;
    s.keys = {{Action::Fire, {"Space", "Spacebar"}}, {Action::Fly, {"Space"}}};
    s.gamepad = {{Action::Fire, {"trigger"}}};
    const InputBindings bindings(s, log);
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_SPACE), (std::vector<Action>{Action::Fire, Action::Fly}));
    EXPECT_EQ(captured.texts(), (std::vector<std::string>{"Desktop: no key named \"Spacebar\" (for fire)",
                                                          "Desktop: no gamepad button named \"trigger\" (for fire)"}));
}

TEST(InputBindingsTest, MenuActionsAreASetOfTheirOwnAndShiftTabIsNotTab) {
    eng::Log log;
    eng::LogCapture captured(log);
    const InputBindings bindings(DesktopSettings::defaults(), log);
    using Actions = std::vector<Action>;
    EXPECT_EQ(bindings.menuForKey(SDL_SCANCODE_UP), (Actions{Action::FocusUp}));
    EXPECT_EQ(bindings.menuForKey(SDL_SCANCODE_ESCAPE), (Actions{Action::Back}));
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_ESCAPE), (Actions{Action::Pause}));
    EXPECT_EQ(bindings.menuForKey(SDL_SCANCODE_TAB), (Actions{Action::FocusNext}));
    EXPECT_EQ(bindings.menuForKey(SDL_SCANCODE_TAB, true), (Actions{Action::FocusPrevious}));
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_TAB, true), (Actions{Action::NextForm}))
        << "no Shift+ binding: the plain one";
    EXPECT_EQ(bindings.menuForKey(SDL_SCANCODE_UP, true), (Actions{Action::FocusUp}));
    EXPECT_EQ(bindings.menuForButton(SDL_CONTROLLER_BUTTON_A), (Actions{Action::PressFocused}));
    EXPECT_EQ(bindings.forButton(SDL_CONTROLLER_BUTTON_A), (Actions{Action::Fire}));

    DesktopSettings s;
    s.keys = {{Action::FocusPrevious, {"Shift+Tabulator"}}};
    const InputBindings bad(s, log);
    EXPECT_EQ(captured.texts(),
              (std::vector<std::string>{"Desktop: no key named \"Shift+Tabulator\" (for focus_previous)"}));
}

}  // namespace
}  // namespace app
