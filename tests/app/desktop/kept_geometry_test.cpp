#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "app/desktop/frame_renderer.h"
#include "app/desktop/gl_window.h"
#include "app/desktop/offscreen_target.h"
#include "desktop_fixture.h"
#include "engine/media/mesh.h"
#include "engine/media/renderers.h"
#include "engine/media/shaders.h"
#include "support/case_names.h"

namespace app {
namespace {

using test::addCamera;
using test::addShape;
using test::SceneFixture;

// A row of boxes and a ball on a ground slab, one box carried by a parent, all standing still: the
// renderer keeps their placed triangles from one frame to the next.
void rowOfShapes(eng::Scene& s) {
    addCamera(s, {0, 4, -14}, {0, 1, 0});
    addShape(s, "ground", eng::MeshShape::Box, {0, -0.5f, 0}, {30, 1, 30}, {0.35f, 0.45f, 0.3f, 1});
    addShape(s, "left", eng::MeshShape::Box, {-4, 1, 0}, {2, 2, 2}, {0.8f, 0.2f, 0.2f, 1});
    addShape(s, "middle", eng::MeshShape::Box, {0, 1, 0}, {2, 2, 2}, {0.2f, 0.7f, 0.2f, 1}, eng::kFacadeShader);
    addShape(s, "ball", eng::MeshShape::Sphere, {4, 1, 0}, {2, 2, 2}, {0.2f, 0.3f, 0.9f, 1});
    eng::Object* carrier = s.createObject("carrier");
    carrier->transform().setPosition({0, 0, 4});
    addShape(s, "carried", eng::MeshShape::Box, {0, 1, 4}, {1, 2, 1}, {0.9f, 0.8f, 0.2f, 1})->setParent(carrier);
}

struct Change {
    const char* name;
    std::function<void(eng::Scene&)> apply;
    friend void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }
};

const Change kChanges[] = {
    {"Moved",
     [](eng::Scene& s) {
         s.find("left")->transform().setPosition({-3, 2.5f, -2});
     }},
    {"Turned",
     [](eng::Scene& s) {
         s.find("middle")->transform().setEulerAngles({0, 35, 0});
     }},
    {"Rescaled",
     [](eng::Scene& s) {
         s.find("ball")->transform().setLocalScale({3, 1, 3});
     }},
    {"MovedByItsParent",
     [](eng::Scene& s) {
         s.find("carrier")->transform().setPosition({3, 0, 2});
     }},
    {"Recoloured",
     [](eng::Scene& s) {
         s.find("middle")->getComponent<eng::MeshRenderer>()->material.color = {1, 1, 1, 1};
     }},
    {"GivenAnotherMesh",
     [](eng::Scene& s) {
         s.find("left")->getComponent<eng::MeshFilter>()->mesh = eng::Mesh::primitive(eng::MeshShape::Cylinder);
     }},
    {"Hidden", [](eng::Scene& s) { s.find("ball")->setActive(false); }},
    {"RendererDisabled", [](eng::Scene& s) { s.find("left")->getComponent<eng::MeshRenderer>()->setEnabled(false); }},
    {"Destroyed", [](eng::Scene& s) { s.destroy(s.find("middle")); }},
    // The newcomer may take the address of the one destroyed: it must not be drawn as that one was.
    {"DestroyedAndReplaced",
     [](eng::Scene& s) {
         s.destroy(s.find("middle"));
         addShape(s, "newcomer", eng::MeshShape::Box, {1, 1, -3}, {1, 1, 1}, {0.9f, 0.4f, 0.9f, 1});
     }},
    {"Appeared",
     [](eng::Scene& s) {
         addShape(s, "newcomer", eng::MeshShape::Sphere, {-1, 3, -4}, {1.5f, 1.5f, 1.5f}, {0.9f, 0.4f, 0.9f, 1});
     }},
    {"ViewTurnedAway",
     [](eng::Scene& s) {
         s.find("Main Camera")->transform().lookAt({-20, 1, 0});
     }},
};

// Draws the same scene with a renderer that drew it a frame before the change and with a fresh one:
// what was kept from the frame before must never show.
struct KeptGeometryTest : SceneFixture, ::testing::WithParamInterface<Change> {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<OffscreenTarget> target;

    void SetUp() override {
        SceneFixture::SetUp();
        WindowOptions hidden;
        hidden.visible = false;
        window = std::make_unique<GlWindow>(hidden);
        target = std::make_unique<OffscreenTarget>(320, 180);
    }
    void TearDown() override {
        target.reset();
        window.reset();
    }
    std::vector<std::uint8_t> draw(FrameRenderer& renderer) {
        target->bind();
        renderer.render(&scene(), target->width(), target->height());
        return target->read();
    }
};

TEST_P(KeptGeometryTest, TheFrameAfterAChangeIsDrawnAsAFreshRendererDrawsIt) {
    load(rowOfShapes);
    FrameRenderer kept(runtime.log(), nullptr);
    draw(kept);
    const auto before = draw(kept);
    GetParam().apply(scene());
    runtime.step();  // what was destroyed goes at the end of the frame
    const auto after = draw(kept);
    FrameRenderer fresh(runtime.log(), nullptr);
    EXPECT_NE(after, before) << "the change shows";
    EXPECT_EQ(after, draw(fresh)) << "nothing of the frame before is left";
    EXPECT_EQ(draw(kept), after) << "and the same again once nothing changes any more";
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptGeometryTest, ::testing::ValuesIn(kChanges), test::caseNames());

}  // namespace
}  // namespace app
