#include "app/driver/state_dump.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace app {

namespace {

// Four decimals keep records readable; -0 would print as "-0.0", so it becomes 0.
double tidy(float v) {
    const double rounded = std::round(static_cast<double>(v) * 1e4) / 1e4;
    return rounded == 0 ? 0.0 : rounded;
}

TraceFields vector3(eng::Vec3 v) { return TraceFields::array({tidy(v.x), tidy(v.y), tidy(v.z)}); }

std::string pathOf(const eng::Object& object) {
    return object.parent() ? pathOf(*object.parent()) + "/" + object.name() : object.name();
}

// What the object's UI components show: a label's text, a slider's value, whether a button can be
// pressed, an image's switch and the size of its sprite.
void describeUi(const eng::Object& object, TraceFields& entry) {
    if (const auto* text = object.getComponent<eng::Text>()) entry["text"] = text->text();
    if (const auto* slider = object.getComponent<eng::Slider>()) entry["slider"] = tidy(slider->value());
    if (const auto* button = object.getComponent<eng::Button>()) entry["interactable"] = button->interactable;
    if (const auto* image = object.getComponent<eng::Image>()) {
        TraceFields sprite = nullptr;
        if (image->sprite)
            sprite = TraceFields::array({tidy(image->sprite->rect().width), tidy(image->sprite->rect().height)});
        entry["image"] = {{"enabled", image->enabled()}, {"sprite", sprite}};
    }
}

TraceFields describe(const eng::Object& object) {
    TraceFields entry = {{"path", pathOf(object)},
                         {"name", object.name()},
                         {"tag", object.tag()},
                         {"active", object.activeInHierarchy()},
                         {"pos", vector3(object.transform().position())},
                         {"euler", vector3(object.transform().eulerAngles())}};
    describeUi(object, entry);
    TraceFields enabled = TraceFields::object();
    for (const auto& component : object.components())
        if (!enabled.contains(component->typeName())) enabled[component->typeName()] = component->enabled();
    if (!enabled.empty()) entry["enabled"] = enabled;
    return entry;
}

void walk(eng::Object& object, TraceFields& out) {
    out.push_back(describe(object));
    for (std::size_t i = 0; i < object.childCount(); ++i) walk(*object.child(i), out);
}

}  // namespace

TraceFields describeObjects(const eng::Scene& scene) {
    TraceFields out = TraceFields::array();
    for (const auto& root : scene.roots()) walk(*root, out);
    return out;
}

TraceFields describeObjects(eng::Object& root) {
    TraceFields out = TraceFields::array();
    walk(root, out);
    return out;
}

}  // namespace app
