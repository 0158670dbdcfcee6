/*
 * Draws small scenes with the desktop renderer and checks the result in three ways: whole frames
 * against committed pictures, single pixels of a captured frame, and the counts the renderer
 * reports of its work. A scene builder or lambda is handed to the fixture's load, and only then is
 * a frame taken. RenderTest captures through a Screenshooter, whose pixels are RGBA with the
 * bottom row first, while FrameStatsTest owns a hidden window, a renderer and an offscreen target.
 * Changing a builder that has a reference picture means making that picture again.
 */
#include <gtest/gtest.h>

#include "app/desktop/frame_renderer.h"
#include "app/desktop/gl_window.h"
#include "app/desktop/offscreen_target.h"
#include "app/desktop/screenshooter.h"
#include "desktop_fixture.h"
#include "engine/media/shaders.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/models/models.h"
#include "reference_image.h"

namespace app {
namespace {

using test::addCamera;
using test::addCanvas;
using test::addElement;
using test::addShape;
using test::expectMatchesReference;
using test::SceneFixture;

// The root is placed and turned (yaw in degrees about the vertical) before buildModel gets it. The
// pointer returned is the object buildModel hands back.
eng::Object* model(eng::Scene& s, game::ModelKind kind, eng::Vec3 at, float yaw, eng::Color color) {
    eng::Object* root = s.createObject("model");
    root->transform().setPosition(at);
    root->transform().setEulerAngles({0, yaw, 0});
    return &game::buildModel(s, *root, kind, color);
}

// A street corner: asphalt with lane paint, sidewalks, two buildings, the five forms, traffic in
// three colours, a wreck and an explosion's fireball.
void streetCorner(eng::Scene& s) {
    addCamera(s, {6, 11, -20}, {0, 3, 6});
    // A slab 1 high centred at -0.5 has its top at y = 0, the level the models on the ground are
    // placed at.
    addShape(s, "ground", eng::MeshShape::Box, {0, -0.5f, 0}, {400, 1, 400}, {0.30f, 0.42f, 0.25f, 1});
    // The road spans y 0 to 0.02 and the lane paint 0.02 to 0.04, so the tops of ground, road and
    // paint lie at different depths and do not flicker through each other.
    addShape(s, "road", eng::MeshShape::Box, {0, 0.01f, 0}, {14, 0.02f, 400}, {0.20f, 0.20f, 0.22f, 1});
    // Forty dashes, 3 long and 6 apart, with centres from z = -60 to z = 174.
    for (int i = -10; i < 30; ++i)
        addShape(s, "lane", eng::MeshShape::Box, {0, 0.03f, i * 6.0f}, {0.25f, 0.02f, 3}, {0.95f, 0.95f, 0.9f, 1},
                 eng::kUnlitShader);
    // Each strip is 5 wide around x = 9.5 or -9.5, so it runs from 7 to 12 and meets the edge of
    // the 14-wide road.
    for (const float side : {-1.0f, 1.0f})
        addShape(s, "sidewalk", eng::MeshShape::Box, {side * 9.5f, 0.15f, 0}, {5, 0.3f, 400}, {0.62f, 0.61f, 0.58f, 1});
    addShape(s, "tower", eng::MeshShape::Box, {-22, 15, 30}, {18, 30, 14}, {0.72f, 0.66f, 0.58f, 1},
             eng::kFacadeShader);
    addShape(s, "block", eng::MeshShape::Box, {22, 8, 22}, {16, 16, 16}, {0.55f, 0.62f, 0.70f, 1}, eng::kFacadeShader);
    model(s, game::ModelKind::Robot, {-4, 0, 2}, 190, {0.2f, 0.45f, 0.85f, 1});
    model(s, game::ModelKind::Car, {3, 0, -6}, 160, {0.85f, 0.15f, 0.1f, 1});
    model(s, game::ModelKind::Bike, {-1, 0, -10}, 140, {0.1f, 0.6f, 0.3f, 1});
    model(s, game::ModelKind::Helicopter, {9, 0, 10}, 200, {0.95f, 0.75f, 0.1f, 1});
    model(s, game::ModelKind::Plane, {-6, 6, 16}, 160, {0.9f, 0.9f, 0.94f, 1});
    for (int i = 0; i < 3; ++i)
        model(s, game::ModelKind::TrafficCar, {3.5f, 0, 6.0f + i * 9}, 0, game::trafficColor(i + 2));
    model(s, game::ModelKind::Wreck, {-3, 0, 28}, 70, {});
    // Shares the wreck's x and z; the alpha of 0.75 brings blending into the picture too.
    addShape(s, "fireball", eng::MeshShape::Sphere, {-3, 2, 28}, {4, 3.5f, 4}, {1.0f, 0.55f, 0.1f, 0.75f},
             eng::kUnlitShader);
}

// The canvas's parts over a plain view: a panel, buttons as shown and disabled, labels placed three
// ways and with size markup, a loading bar and a picture.
void canvasParts(eng::Scene& s) {
    addCamera(s, {0, 2, -10}, {0, 2, 0})->backgroundColor = {0.35f, 0.25f, 0.45f, 1};
    eng::Object* canvas = addCanvas(s, "Canvas");
    // 600 x 400 at (340, 160) leaves equal margins on a 1280 x 720 canvas: 340 left and right, 160
    // above and below.
    eng::Object* panel = addElement(s, "Panel", canvas, {340, 160}, {600, 400});
    panel->addComponent<eng::Image>()->color = {0.05f, 0.06f, 0.10f, 0.85f};
    // The corner is measured from the parent's bottom-left corner, so a label on the panel moves
    // with it.
    auto label = [&](const char* name, eng::Object* parent, eng::Vec2 corner, eng::Vec2 size, const char* text,
                     int fontSize, eng::TextAnchor anchor, eng::Color color) {
        auto* t = addElement(s, name, parent, corner, size)->addComponent<eng::Text>();
        t->setText(text);
        t->fontSize = fontSize;
        t->alignment = anchor;
        t->color = color;
    };
    label("Title", panel, {0, 330}, {600, 60}, "Mission <size=44>3</size>", 30, eng::TextAnchor::MiddleCenter,
          eng::Color::white());
    label("Body", panel, {30, 180}, {540, 140},
          "Shoot 5 cars before the time runs out. Take off with the plane and land again.", 22,
          eng::TextAnchor::UpperLeft, {0.9f, 0.9f, 0.8f, 1});
    // The buttons start at x = 60 and x = 340, which leaves 60 at both panel edges and 80 between
    // them. They get the same image colour, so the faded look of the second comes from
    // interactable alone.
    for (int i = 0; i < 2; ++i) {
        eng::Object* b = addElement(s, i == 0 ? "Play" : "Locked", panel, {60.0f + i * 280, 40}, {200, 70});
        b->addComponent<eng::Image>()->color = {0.15f, 0.6f, 0.3f, 1};
        b->addComponent<eng::Button>()->interactable = i == 0;
        label("Label", b, {0, 0}, {200, 70}, i == 0 ? "PLAY" : "LOCKED", 26, eng::TextAnchor::MiddleCenter,
              eng::Color::white());
    }
    // The bar and the "60%" label beside it are not linked; a new value has to be set in both.
    auto* bar = addElement(s, "Loading", canvas, {340, 100}, {600, 28})->addComponent<eng::Slider>();
    bar->setValue(0.6f);
    label("Percent", canvas, {960, 96}, {200, 36}, "<size=30>60%</size>", 20, eng::TextAnchor::MiddleLeft,
          eng::Color::white());
    label("Time", canvas, {1060, 660}, {200, 44}, "05:50", 32, eng::TextAnchor::UpperRight, {1, 0.9f, 0.2f, 1});
    // One texel per checker square: an odd x + y is near white, an even one red. The sprite takes
    // all 8 x 8 texels and is drawn 120 wide, so a square covers 15 canvas units.
    auto texture = std::make_shared<eng::Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture->setPixel(
                x, y, (x + y) % 2 ? eng::Texture::Rgba{250, 250, 250, 255} : eng::Texture::Rgba{200, 40, 40, 255});
    addElement(s, "Icon", canvas, {40, 560}, {120, 120})->addComponent<eng::Image>()->sprite =
        eng::Sprite::create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 100);
}

struct RenderTest : SceneFixture {
    // When the capture fails, the error is recorded as a test failure and an empty vector comes
    // back in place of the pixels.
    std::vector<std::uint8_t> shoot() {
        Screenshooter shooter(runtime);
        std::string error;
        auto pixels = shooter.capture(error);
        EXPECT_TRUE(pixels) << error;
        return pixels ? *pixels : std::vector<std::uint8_t>{};
    }
};

TEST_F(RenderTest, TheStreetShowsTheFormsTheCityAndTheTrafficAsDrawnBefore) {
    load(streetCorner);
    // The step count is part of the picture, since the rotor angle in the reference belongs to six
    // steps.
    runtime.step(6);  // the rotors turn
    expectMatchesReference(shoot(), Screenshooter::kWidth, Screenshooter::kHeight, "street_corner");
}

TEST_F(RenderTest, TheCanvasDrawsPanelsButtonsTextBarsAndPicturesOverTheView) {
    load(canvasParts);
    expectMatchesReference(shoot(), Screenshooter::kWidth, Screenshooter::kHeight, "canvas_parts");
}

TEST_F(RenderTest, WithoutAMainCameraTheViewIsBlackAndTheCanvasStillShows) {
    load([](eng::Scene& s) {
        // The box is there to prove a point: with no camera it must not turn up in the frame.
        addShape(s, "box", eng::MeshShape::Box, {}, {1, 1, 1}, eng::Color::white());
        addElement(s, "Badge", addCanvas(s, "Canvas"), {0, 0}, {10, 10})->addComponent<eng::Image>()->color =
            eng::Color::red();
    });
    const auto pixels = shoot();
    // A failed capture gives no pixels, so the size is asserted before anything is indexed.
    ASSERT_EQ(pixels.size(), std::size_t{Screenshooter::kWidth} * Screenshooter::kHeight * 4);
    auto at = [&](int x, int y) {
        // Four bytes a pixel, rows counted from the bottom: (5, 5) is the sixth pixel of the sixth
        // row up, inside the 10 x 10 badge.
        const auto i = (static_cast<std::size_t>(y) * Screenshooter::kWidth + static_cast<std::size_t>(x)) * 4;
        return eng::Texture::Rgba{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    };
    EXPECT_EQ(at(640, 360), (eng::Texture::Rgba{0, 0, 0, 255}));
    EXPECT_EQ(at(5, 5), (eng::Texture::Rgba{255, 0, 0, 255})) << "the badge at the bottom-left corner";
}

TEST_F(RenderTest, AFormsUndersideSeenFromBelowReadsAgainstTheSky) {
    // Looking up at a plane-grey slab overhead, as the camera sees a flying form from behind and below.
    load([](eng::Scene& s) {
        // The view rises 12 over 16 ahead, so its centre line reaches the slab's underside (y =
        // 11.5) at about z = 2.7. The slab spans z -2 to 10, so the middle pixel shows the
        // underside and not an edge.
        addCamera(s, {0, 2, -10}, {0, 14, 6});
        addShape(s, "slab", eng::MeshShape::Box, {0, 12, 4}, {12, 1, 12}, {0.66f, 0.7f, 0.74f, 1});
    });
    const auto pixels = shoot();
    ASSERT_EQ(pixels.size(), std::size_t{Screenshooter::kWidth} * Screenshooter::kHeight * 4);
    const std::size_t middle = (std::size_t{Screenshooter::kHeight} / 2 * Screenshooter::kWidth + 640) * 4;
    // Integer brightness with weights 3, 6 and 1 out of 10 for red, green and blue; an even grey
    // of 100 gives (300 + 600 + 100) / 10 = 100.
    const int luminance = (pixels[middle] * 3 + pixels[middle + 1] * 6 + pixels[middle + 2]) / 10;
    EXPECT_GE(luminance, 100) << "the underside is lit from below, not left nearly black";
    EXPECT_LE(luminance, 200) << "still darker than a sunlit face";
}

// The renderer itself, drawing into a framebuffer of its own: what it reports of its work.
struct FrameStatsTest : SceneFixture {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<FrameRenderer> renderer;
    std::unique_ptr<OffscreenTarget> target;

    // The base comes first because the renderer takes the runtime's log. The window comes before
    // the renderer and the target because OpenGL objects need a context to be made in.
    void SetUp() override {
        SceneFixture::SetUp();
        WindowOptions hidden;
        hidden.visible = false;
        window = std::make_unique<GlWindow>(hidden);
        renderer = std::make_unique<FrameRenderer>(runtime.log(), nullptr);
        target = std::make_unique<OffscreenTarget>(640, 360);
    }
    // Reverse order of SetUp: what lives in the OpenGL context goes before the window that holds
    // it.
    void TearDown() override {
        target.reset();
        renderer.reset();
        window.reset();
    }
    // Binding first sends the drawing to the offscreen target; each call renders the scene anew,
    // so the counts belong to that one frame.
    FrameStats draw() {
        target->bind();
        return renderer->render(&scene(), target->width(), target->height());
    }
};

TEST_F(FrameStatsTest, ThousandsOfBoxesSharingAMaterialAreOneDrawCall) {
    load([](eng::Scene& s) {
        addCamera(s, {0, 80, -60}, {0, 0, 40});
        // A grid of 40 columns (x from -60 to 57) and 50 rows (z from 0 to 147), with i / 40 as
        // whole-number division. The shader alternates from box to box, so batches that only
        // joined neighbours in creation order could not get down to two calls.
        for (int i = 0; i < 2000; ++i)
            addShape(s, "box", eng::MeshShape::Box,
                     {static_cast<float>(i % 40 - 20) * 3, 0, static_cast<float>(i / 40) * 3}, {2, 2, 2},
                     {0.5f, 0.5f, 0.6f, 1}, i % 2 ? eng::kFacadeShader : eng::kStandardShader);
    });
    const FrameStats stats = draw();
    EXPECT_EQ(stats.world.drawCalls, 2) << "one per shader";
    // The camera has to see the whole grid, as a box culled at the edge would lower this count.
    EXPECT_EQ(stats.world.instances, 2000);
    EXPECT_EQ(stats.world.triangles, 2000 * 12) << "two a face";
}

TEST_F(FrameStatsTest, WhatLiesWhollyOutsideTheViewIsLeftOutAndWhatReachesIntoItIsKept) {
    load([](eng::Scene& s) {
        addCamera(s, {0, 2, 0}, {0, 2, 10});
        addShape(s, "ahead", eng::MeshShape::Box, {0, 2, 10}, {1, 1, 1}, eng::Color::white());
        addShape(s, "behind", eng::MeshShape::Box, {0, 2, -10}, {1, 1, 1}, eng::Color::white());
        addShape(s, "far left", eng::MeshShape::Sphere, {-200, 2, 10}, {1, 1, 1}, eng::Color::white());
        // Passes only while the camera's far plane lies nearer than the box's front face at z =
        // 1499.5.
        addShape(s, "beyond the far plane", eng::MeshShape::Box, {0, 2, 1500}, {1, 1, 1}, eng::Color::white());
        // Its centre is behind the camera, but it is long enough to reach in front of it.
        addShape(s, "long wall", eng::MeshShape::Box, {3, 2, -10}, {1, 4, 40}, eng::Color::white());
    });
    // The two are "ahead" and "long wall", which spans z -30 to 10; culling by centre point would
    // lose the wall and give 1.
    EXPECT_EQ(draw().world.instances, 2);
}

}  // namespace
}  // namespace app
