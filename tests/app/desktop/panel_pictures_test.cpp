/*
 * Opens a window panel over a built screen, draws both into an offscreen target and compares the
 * pixels with a stored picture. The scene, the settings and the option values are all fixed, so a
 * difference comes from the drawing.
 */
#include <gtest/gtest.h>

#include "app/desktop/action_input.h"
#include "app/desktop/frame_renderer.h"
#include "app/desktop/gl_window.h"
#include "app/desktop/offscreen_target.h"
#include "app/desktop/window_panels.h"
#include "panel_scenes.h"
#include "reference_image.h"
#include "support/case_names.h"

namespace app {
namespace {

struct PictureCase {
    // Names the test case and also the picture it is compared with, so the two change together.
    std::string name;
    test::PanelScreen screen;
    Action opens;
};

// The window's panels drawn over a screen as the window draws them, compared with their pictures.
class PanelPictures : public test::SceneFixture, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PanelPictures, LookAsTheyDid) {
    const PictureCase& c = GetParam();
    load([&](eng::Scene& s) { test::buildPanelScreen(s, c.screen); });
    const DesktopSettings settings = DesktopSettings::defaults();
    ActionInput actions(runtime, settings);
    WindowPanels panels(runtime, settings, actions,
                        {[] {
                             // Fixed values stand in for the player's options, and changes are
                             // ignored, so the picture shows the same sliders on each run.
                             return OptionValues{1, 0.6f, 0.8f, false, 60};
                         },
                         [](const OptionValues&) {}});
    actions.update(false);
    // Without an open panel the comparison would say nothing about it, so the test stops here.
    ASSERT_TRUE(panels.controlDown({}, {c.opens}));

    WindowOptions options;
    options.visible = false;
    options.vsync = false;
    // Comes before the renderer and the target, which need its OpenGL context, and as a local
    // declared earlier it also outlives them.
    GlWindow window(options);
    FrameRenderer renderer(runtime.log(), Font::loadDefault({}, runtime.log()));
    OffscreenTarget target(1280, 720);
    // Bound before drawing, so that the frame lands in the target that is read back below.
    target.bind();
    renderer.render(runtime.activeScene(), 1280, 720, nullptr, panels.draw(renderer.overlayContext(1280, 720)));
    test::expectMatchesReference(target.read(), 1280, 720, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelPictures,
    ::testing::Values(PictureCase{"options_over_the_pause_panel", test::PanelScreen::Paused, Action::Options},
                      PictureCase{"controls_help_over_the_robot", test::PanelScreen::Robot, Action::ControlsHelp}),
    test::caseNames());

}  // namespace
}  // namespace app
