#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/math/scalar.h"

namespace plat {

namespace {

float coordinate(const eng::Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

void setCoordinate(eng::Vec3& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }

}  // namespace

float easeOutElastic(float t) {
    t = eng::Clamp01(t);
    if (t == 0 || t == 1) return t;
    // A third of a swing per tenth: the classic period of 0.3 with the wave starting at its crest.
    constexpr float kSwing = 2 * eng::kPi / 3;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kSwing) + 1;
}

void TweenRunner::add(int axis, float to, float duration, float delay) {
    tweens_.push_back({axis, to, std::max(duration, 0.0f), runtime().clock().time() + std::max(delay, 0.0f)});
}

void TweenRunner::update() {
    const double now = runtime().clock().time();
    eng::Transform& t = transform();
    for (Tween& tween : tweens_) {
        if (now + eng::Clock::kEpsilon < tween.begins) continue;
        if (!tween.started) {
            tween.started = true;
            tween.from = coordinate(t.localPosition(), tween.axis);
        }
        const float progress = tween.duration > 0 ? static_cast<float>((now - tween.begins) / tween.duration) : 1;
        eng::Vec3 p = t.localPosition();
        // The last frame lands on the value exactly, whatever the float arithmetic made of the curve.
        setCoordinate(p, tween.axis,
                      progress >= 1 ? tween.to : tween.from + (tween.to - tween.from) * easeOutElastic(progress));
        t.setLocalPosition(p);
        if (progress >= 1) tween.duration = -1;  // done
    }
    std::erase_if(tweens_, [](const Tween& tw) { return tw.duration < 0; });
}

bool tweenLocalAxis(eng::Object& object, std::string_view axis, float to, float duration, float delay) {
    const int index = axis == "x" ? 0 : axis == "y" ? 1 : axis == "z" ? 2 : -1;
    if (index < 0) {
        object.scene().runtime().log().error("Tween on '" + object.name() + "': no axis named '" + std::string(axis) +
                                             "' (x, y or z)");
        return false;
    }
    auto* runner = object.getComponent<TweenRunner>();
    if (!runner) runner = object.addComponent<TweenRunner>();
    runner->add(index, to, duration, delay);
    return true;
}

}  // namespace plat
