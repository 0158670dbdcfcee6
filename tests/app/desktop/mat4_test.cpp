#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/mat4.h"
#include "desktop_fixture.h"
#include "engine/math/scalar.h"

namespace app {
namespace {

using test::SceneFixture;

void expectNear(eng::Vec3 a, eng::Vec3 b) { EXPECT_TRUE(eng::approximately(a, b, 1e-3f)) << a << " vs " << b; }

struct Mat4Test : SceneFixture {};

TEST_F(Mat4Test, WorldMatricesPlacePointsAsTheTransformsDo) {
    eng::Scene& s = load([](eng::Scene&) {});
    eng::Object* parent = s.createObject("parent");
    parent->transform().setPosition({3, -2, 5});
    parent->transform().setEulerAngles({10, 70, -20});
    parent->transform().setLocalScale({2, 2, 2});
    eng::Object* child = s.createObject("child", parent);
    child->transform().setLocalPosition({1, 2, 3});
    child->transform().setLocalEulerAngles({0, -35, 15});
    child->transform().setLocalScale({0.5f, 3, 1});
    const Mat4 world = worldMatrix(child->transform());
    for (const eng::Vec3 p : {eng::Vec3{0, 0, 0}, eng::Vec3{1, 0, 0}, eng::Vec3{0.3f, -0.7f, 2}})
        expectNear(world.transformPoint(p), child->transform().transformPoint(p));
}

TEST_F(Mat4Test, TheViewPutsTheEyeAtTheOriginLookingAlongZ) {
    const eng::Vec3 eye{4, 5, -6};
    const eng::Quat turn = eng::fromEuler({20, 130, 0});
    const Mat4 view = Mat4::view(eye, turn);
    expectNear(view.transformPoint(eye), {0, 0, 0});
    expectNear(view.transformPoint(eye + turn * eng::Vec3{0, 0, 10}), {0, 0, 10});
    expectNear(view.transformPoint(eye + turn * eng::Vec3{1, 0, 0}), {1, 0, 0});  // right stays right: no mirror
}

TEST_F(Mat4Test, PerspectiveMapsNearAndFarToTheDepthRangeAndKeepsRightOnTheRight) {
    const Mat4 p = Mat4::perspective(60, 16.0f / 9, 0.5f, 100);
    auto clip = [&](eng::Vec3 v) {
        // x, y, z and w of the clip-space point.
        std::array<float, 4> c{};
        for (int r = 0; r < 4; ++r)
            c[static_cast<std::size_t>(r)] = p.at(r, 0) * v.x + p.at(r, 1) * v.y + p.at(r, 2) * v.z + p.at(r, 3);
        return c;
    };
    const auto nearPoint = clip({0, 0, 0.5f});
    EXPECT_NEAR(nearPoint[2] / nearPoint[3], -1, 1e-5f);
    const auto farPoint = clip({0, 0, 100});
    EXPECT_NEAR(farPoint[2] / farPoint[3], 1, 1e-5f);
    const auto right = clip({1, 1, 5});
    EXPECT_GT(right[0] / right[3], 0);
    EXPECT_GT(right[1] / right[3], 0);
    // The top edge of the view at distance d is d * tan(30 degrees).
    const auto top = clip({0, 5 * std::tan(eng::kPi / 6), 5});
    EXPECT_NEAR(top[1] / top[3], 1, 1e-4f);
}

}  // namespace
}  // namespace app
