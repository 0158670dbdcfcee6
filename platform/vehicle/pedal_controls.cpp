#include "platform/vehicle/pedal_controls.h"

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/vehicle/arcade_vehicle.h"

namespace plat {

namespace {

struct ButtonLayout {
    Pedal pedal;
    const char* name;
    eng::Vec2 anchor;    // corner of the canvas the button keeps to
    eng::Vec2 position;  // from that corner, canvas pixels
    eng::Vec2 size;
    eng::Color color;
    const char* caption;  // what a player reads on it
};

// Thumb-sized buttons in the two lower corners, as on a phone held in landscape.
const ButtonLayout kLayout[] = {
    {Pedal::Left, "press(left)", {0, 0}, {110, 110}, {150, 150}, {0.85f, 0.85f, 0.9f, 0.6f}, "LEFT"},
    {Pedal::Right, "press(right)", {0, 0}, {290, 110}, {150, 150}, {0.85f, 0.85f, 0.9f, 0.6f}, "RIGHT"},
    {Pedal::Brake, "press(brake)", {1, 0}, {-290, 110}, {150, 150}, {0.9f, 0.35f, 0.3f, 0.6f}, "BRAKE"},
    {Pedal::Throttle, "press(throttle)", {1, 0}, {-110, 130}, {150, 190}, {0.35f, 0.85f, 0.4f, 0.6f}, "GAS"},
    {Pedal::Handbrake, "press(handbrake)", {1, 0}, {-290, 280}, {120, 90}, {0.95f, 0.8f, 0.3f, 0.6f}, "HAND"},
};

}  // namespace

void PedalControls::press(Pedal pedal) {
    pressed_[static_cast<std::size_t>(pedal)] = true;
    apply();
}

void PedalControls::release(Pedal pedal) {
    pressed_[static_cast<std::size_t>(pedal)] = false;
    apply();
}

void PedalControls::onDisable() {
    if (pressed_ == std::array<bool, 5>{}) return;
    pressed_ = {};
    apply();
}

void PedalControls::apply() {
    if (!vehicle) return;
    VehicleControls& c = vehicle->controls;
    c.throttle = isPressed(Pedal::Throttle) ? 1.0f : 0.0f;
    c.brake = isPressed(Pedal::Brake) ? 1.0f : 0.0f;
    c.steer = (isPressed(Pedal::Right) ? 1.0f : 0.0f) - (isPressed(Pedal::Left) ? 1.0f : 0.0f);
    c.handbrake = isPressed(Pedal::Handbrake);
}

void PedalControls::remapReferences(eng::ReferenceRemap& remap) { remap(vehicle); }

eng::Object* buildVehicleControls(eng::Scene& scene, ArcadeVehicle& vehicle, std::string name) {
    eng::Object* root = scene.createObject(std::move(name));
    root->addComponent<eng::Canvas>();
    root->addComponent<eng::RectTransform>();
    auto* pedals = root->addComponent<PedalControls>();
    pedals->vehicle = &vehicle;

    for (const ButtonLayout& layout : kLayout) {
        eng::Object* b = scene.createObject(layout.name, root);
        auto* rect = b->addComponent<eng::RectTransform>();
        rect->anchorMin = rect->anchorMax = layout.anchor;
        rect->sizeDelta = layout.size;
        rect->setAnchoredPosition(layout.position);
        b->addComponent<eng::Image>()->color = layout.color;
        eng::Object* caption = scene.createObject("caption", b);
        auto* captionRect = caption->addComponent<eng::RectTransform>();
        captionRect->sizeDelta = layout.size;
        auto* text = caption->addComponent<eng::Text>();
        text->fontSize = 28;
        text->color = eng::Color::white();
        text->alignment = eng::TextAnchor::MiddleCenter;
        text->setText(layout.caption);
        auto* button = b->addComponent<eng::Button>();
        button->onPointerDown.bind(pedals, &PedalControls::press, layout.pedal);
        button->onPointerUp.bind(pedals, &PedalControls::release, layout.pedal);
    }
    return root;
}

}  // namespace plat
