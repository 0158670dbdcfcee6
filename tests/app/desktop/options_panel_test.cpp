/*
 * Works the options panel by key, gamepad and pointer, and checks three things after a step: the
 * outcome it returns, the control in focus and the values it holds. Key and gamepad steps pass
 * through the default bindings and reach the panel as menu actions, so one test body serves both
 * devices; the later tests pass actions or canvas points straight in. A panel has to be opened
 * with its starting values first, and those decide whether a step can change anything, since
 * volumes and frame caps stop at their ends.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/desktop/input_bindings.h"
#include "app/desktop/options_panel.h"
#include "support/case_names.h"

namespace app {
namespace {

using Control = OptionsPanel::Control;
using Outcome = OptionsPanel::Outcome;

// In order: master, music and effects volume, full screen, frame cap. Master and effects start at
// full, so a test has to turn them down to see a change.
constexpr OptionValues kStart{1, 0.6f, 1, false, 60};

// One step of working the panel: a key or gamepad button pressed, and what it did.
struct Step {
    // A run uses either the key or the button, as InputCase::gamepad says, so both must stand for
    // the same move.
    SDL_Scancode key;
    SDL_GameControllerButton button;
    Outcome outcome;
};

struct InputCase {
    std::string name;
    bool gamepad;
};

// The panel worked through the window's default bindings, as the window hands it the menu actions.
class OptionsPanelInput : public ::testing::TestWithParam<InputCase> {
protected:
    DesktopSettings settings = DesktopSettings::defaults();
    eng::Log log;
    InputBindings bindings{settings, log};
    OptionsPanel panel;

    // A control may be bound to several menu actions. All are passed on and the last one's outcome
    // is returned; a control with none gives Nothing. The outcome inside the step is left for the
    // caller to compare.
    Outcome press(const Step& step) {
        const std::vector<Action>& menu =
            GetParam().gamepad ? bindings.menuForButton(step.button) : bindings.menuForKey(step.key);
        Outcome last = Outcome::Nothing;
        for (Action a : menu) last = panel.onAction(a);
        return last;
    }
};

TEST_P(OptionsPanelInput, ReachesAndChangesEveryControlInTurn) {
    panel.open(kStart);
    const Step down{SDL_SCANCODE_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, Outcome::Nothing};
    const std::vector<std::pair<Control, Step>> steps{
        {Control::Master, {SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT, Outcome::Changed}},
        {Control::Music, {SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Outcome::Changed}},
        {Control::Effects, {SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT, Outcome::Changed}},
        {Control::Fullscreen, {SDL_SCANCODE_RETURN, SDL_CONTROLLER_BUTTON_A, Outcome::Changed}},
        {Control::FrameCap, {SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Outcome::Changed}},
        {Control::Controls, {SDL_SCANCODE_RETURN, SDL_CONTROLLER_BUTTON_A, Outcome::ShowControls}},
        {Control::Done, {SDL_SCANCODE_RETURN, SDL_CONTROLLER_BUTTON_A, Outcome::Close}},
    };
    for (const auto& [control, step] : steps) {
        EXPECT_EQ(panel.focused(), control);
        EXPECT_EQ(press(step), step.outcome) << static_cast<int>(control);
        // Down leads to the next control in the list, also after ShowControls, which leaves the
        // panel's focus where it was.
        press(down);
    }
    // One step is a tenth of the volume: master goes from 1 to 0.9, music from 0.6 to 0.7, effects
    // from 1 to 0.9. Full screen is flipped and the cap goes from 60 to 120.
    EXPECT_EQ(panel.values(), (OptionValues{0.9f, 0.7f, 0.9f, true, 120}));
}

TEST_P(OptionsPanelInput, BackClosesAndUpWalksBackToTheTop) {
    panel.open(kStart);
    for (int i = 0; i < 3; ++i) press({SDL_SCANCODE_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, Outcome::Nothing});
    // Two more than the three steps down, to show that Up stops at the top control and does not
    // wrap round as FocusPrevious does.
    for (int i = 0; i < 5; ++i) press({SDL_SCANCODE_UP, SDL_CONTROLLER_BUTTON_DPAD_UP, Outcome::Nothing});
    EXPECT_EQ(panel.focused(), Control::Master);
    EXPECT_EQ(press({SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_B, Outcome::Close}), Outcome::Close);
    EXPECT_EQ(panel.values(), kStart);
}

INSTANTIATE_TEST_SUITE_P(KeysAndGamepad, OptionsPanelInput,
                         ::testing::Values(InputCase{"keys", false}, InputCase{"gamepad", true}), test::caseNames());

TEST(OptionsPanelKeys, TabWrapsAroundAndValuesStopAtTheirEnds) {
    OptionsPanel panel;
    // Master starts at silence, effects at full and the cap at its lowest, so each has an end to
    // run into.
    panel.open({0, 0.6f, 1, false, 30});
    EXPECT_EQ(panel.onAction(Action::FocusLeft), Outcome::Nothing) << "no volume below silence";
    panel.onAction(Action::FocusPrevious);
    EXPECT_EQ(panel.focused(), Control::Done);
    // The first step wraps from Done to Master, the next two go on to Music and Effects.
    panel.onAction(Action::FocusNext);
    panel.onAction(Action::FocusNext);
    panel.onAction(Action::FocusNext);
    EXPECT_EQ(panel.onAction(Action::FocusRight), Outcome::Nothing) << "no volume above full";
    panel.onAction(Action::FocusNext);
    panel.onAction(Action::FocusNext);
    EXPECT_EQ(panel.focused(), Control::FrameCap);
    EXPECT_EQ(panel.onAction(Action::FocusLeft), Outcome::Nothing) << "30 is the lowest cap";
    // The caps run 30, 60, 120 and then 0, which means no cap and so comes after the highest.
    for (int cap : {60, 120, 0}) {
        EXPECT_EQ(panel.onAction(Action::FocusRight), Outcome::Changed);
        EXPECT_EQ(panel.values().frameCap, cap);
    }
    // From 0, the last choice, a press starts again at 30, where a step to the right would have
    // nowhere to go.
    EXPECT_EQ(panel.onAction(Action::PressFocused), Outcome::Changed) << "the press goes round the caps";
    EXPECT_EQ(panel.values().frameCap, 30);
}

TEST(OptionsPanelKeys, AFileCapOffTheChoicesStepsToItsNeighbours) {
    OptionsPanel panel;
    // 75 is none of the choices. Four steps down reach the frame cap, and a step to the left then
    // takes the nearest choice below, 60.
    panel.open({1, 1, 1, false, 75});
    for (int i = 0; i < 4; ++i) panel.onAction(Action::FocusDown);
    panel.onAction(Action::FocusLeft);
    EXPECT_EQ(panel.values().frameCap, 60);
}

struct ClickCase {
    std::string name;
    /// Where: a control's rectangle (or a cap segment's) and the fraction across it; or a canvas point.
    std::optional<Control> control;
    // Counts from 0, so 3 is the fourth cap, the one for no cap. With -1 the control's whole
    // rectangle is used.
    int segment;
    eng::Vec2 at;
    Outcome outcome;
    OptionValues after;
};

class OptionsPanelMouse : public ::testing::TestWithParam<ClickCase> {};

TEST_P(OptionsPanelMouse, AClickWorksWhatItLandsOn) {
    const ClickCase& c = GetParam();
    OptionsPanel panel;
    panel.open(kStart);
    eng::Vec2 point = c.at;
    if (c.control) {
        const eng::Rect rect =
            c.segment >= 0 ? panel.capSegment(static_cast<std::size_t>(c.segment)) : panel.controlRect(*c.control);
        // Turns the fraction into a canvas point: {0.3, 0.5} is 30% along the rectangle at half
        // its height, which on a slider sets the volume to 0.3.
        point = rect.pointAt(c.at);
    }
    EXPECT_EQ(panel.onPointer(point, false), c.outcome);
    EXPECT_EQ(panel.values(), c.after);
    // A click on a control also moves the focus to it. The cases with a bare canvas point have no
    // control to check.
    if (c.control) {
        EXPECT_EQ(panel.focused(), *c.control);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, OptionsPanelMouse,
    ::testing::Values(
        ClickCase{
            "master slider at 30%", Control::Master, -1, {0.3f, 0.5f}, Outcome::Changed, {0.3f, 0.6f, 1, false, 60}},
        ClickCase{"effects slider at its left end",
                  Control::Effects,
                  -1,
                  {0, 0.5f},
                  Outcome::Changed,
                  {1, 0.6f, 0, false, 60}},
        ClickCase{"music slider where it stands", Control::Music, -1, {0.6f, 0.5f}, Outcome::Nothing, kStart},
        ClickCase{"full screen", Control::Fullscreen, -1, {0.5f, 0.5f}, Outcome::Changed, {1, 0.6f, 1, true, 60}},
        ClickCase{"no frame cap", Control::FrameCap, 3, {0.5f, 0.5f}, Outcome::Changed, {1, 0.6f, 1, false, 0}},
        ClickCase{"frame cap 30", Control::FrameCap, 0, {0.5f, 0.5f}, Outcome::Changed, {1, 0.6f, 1, false, 30}},
        ClickCase{"show the controls", Control::Controls, -1, {0.5f, 0.5f}, Outcome::ShowControls, kStart},
        ClickCase{"done", Control::Done, -1, {0.5f, 0.5f}, Outcome::Close, kStart},
        ClickCase{"outside the card", std::nullopt, -1, {100, 100}, Outcome::Close, kStart},
        ClickCase{"on the card's title", std::nullopt, -1, {640, 600}, Outcome::Nothing, kStart}),
    test::caseNames());

TEST(OptionsPanelDrag, ASliderFollowsThePointerItWentDownOnAndNothingElseDoes) {
    OptionsPanel panel;
    panel.open(kStart);
    const eng::Rect music = panel.controlRect(Control::Music);
    // The flag tells a pointer dragged while held from one that has just gone down. No press came
    // before, so even a drag over Done must not close the panel.
    EXPECT_EQ(panel.onPointer(panel.controlRect(Control::Done).center(), true), Outcome::Nothing)
        << "a drag that did not start on a slider";
    // This press takes hold of the music slider, and the drags after it belong to that slider.
    panel.onPointer(music.pointAt({0.2f, 0.5f}), false);
    // Dragged off the track, above it and past its end, it keeps the slider and stops at full.
    EXPECT_EQ(panel.onPointer({music.x + music.width * 0.5f, music.y + 200}, true), Outcome::Changed);
    // Only the place along the track counts: halfway across gives 0.5 although the pointer is 200
    // above.
    EXPECT_FLOAT_EQ(panel.values().music, 0.5f);
    panel.onPointer({music.x + music.width * 2, music.y}, true);
    EXPECT_FLOAT_EQ(panel.values().music, 1);
    EXPECT_FLOAT_EQ(panel.values().master, 1);
}

}  // namespace
}  // namespace app
