/*
 * Builds each model from coloured boxes, cylinders and spheres under the caller's object.
 * buildModel wraps the scene and root in a short-lived Parts and passes it to the function for the
 * requested kind, which adds parts at fixed coordinates. A part's position is its centre, with +Y
 * up, +Z the front and -X the left. Details such as glass and stripes stand slightly proud of the
 * surface they lie on, since faces sharing one plane would flicker. The robot's limbs, the bike's
 * wheels and the rotors hang from unscaled joints, so turning a joint carries its parts together.
 */
#include "game/models/models.h"

#include <array>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "engine/media/mesh.h"
#include "engine/media/renderers.h"
#include "engine/media/shaders.h"
#include "engine/media/spinner.h"

namespace game {

namespace {

using eng::Color;
using eng::kStandardShader;
using eng::kUnlitShader;
using eng::Mesh;
using eng::MeshFilter;
using eng::MeshRenderer;
using eng::MeshShape;
using eng::Object;
using eng::Scene;
using eng::Spinner;
using eng::Vec3;

// Also paints the bike's seat.
constexpr Color kTyre{0.09f, 0.09f, 0.10f, 1};
constexpr Color kGlass{0.16f, 0.24f, 0.34f, 1};
constexpr Color kMetal{0.55f, 0.57f, 0.60f, 1};
constexpr Color kDark{0.20f, 0.21f, 0.23f, 1};
constexpr Color kHeadlight{1.0f, 0.96f, 0.78f, 1};
// Also paints the rocket's nose and fins.
constexpr Color kTaillight{0.85f, 0.08f, 0.06f, 1};
constexpr Color kVisor{0.25f, 0.95f, 1.0f, 1};
constexpr Color kAccent{0.98f, 0.78f, 0.12f, 1};
constexpr Color kSoot{0.12f, 0.11f, 0.10f, 1};

// Across the axle: a cylinder stands along Y, a wheel turns about X.
constexpr Vec3 kSideways{0, 0, 90};
// Along the body: a cylinder laid nose to tail.
constexpr Vec3 kLengthways{90, 0, 0};

// Scales the three colour channels and leaves alpha alone. A factor below 1 darkens and one above
// 1 lightens; the result is not clamped.
Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Adds parts as children of one object; every part is a shape placed, scaled and turned in its
// parent's space.
class Parts {
public:
    // Keeps references only, so the scene and root must outlive this object.
    Parts(Scene& scene, Object& root) : scene_(scene), root_(root) {}

    // The shapes are one unit across, so size reads directly as the part's dimensions. It becomes
    // the part's local scale, which children would inherit: a foot hung from the 2.9 high leg
    // would come out 2.9 times too tall. Anything that carries other parts must therefore be a
    // joint. A null parent means the root.
    Object* add(const char* name, MeshShape shape, Vec3 position, Vec3 size, Color color, Vec3 euler = {},
                Object* parent = nullptr, const char* shader = kStandardShader) {
        Object* part = joint(name, position, parent);
        part->transform().setLocalEulerAngles(euler);
        part->transform().setLocalScale(size);
        part->addComponent<MeshFilter>()->mesh = Mesh::primitive(shape);
        auto* renderer = part->addComponent<MeshRenderer>();
        renderer->material.color = color;
        renderer->material.shader = shader;
        return part;
    }
    // Unlit, so it shows its full colour whatever the scene's lighting.
    Object* lamp(const char* name, Vec3 position, Vec3 size, Color color, Object* parent = nullptr) {
        return add(name, MeshShape::Box, position, size, color, {}, parent, kUnlitShader);
    }
    /// An unscaled, empty object that other parts hang from (a rotor hub).
    Object* joint(const char* name, Vec3 position, Object* parent = nullptr) {
        Object* part = scene_.createObject(name, parent ? parent : &root_);
        part->transform().setLocalPosition(position);
        return part;
    }
    // The size is given in the cylinder's own axes, before the turn: diameter on X and Z, width on
    // Y. The 90 degree turn then lays the width across the vehicle.
    Object* wheel(const char* name, Vec3 position, float diameter, float width) {
        return add(name, MeshShape::Cylinder, position, {diameter, width, diameter}, kTyre, kSideways);
    }

    /// A wheel that can be seen turning: a hub turned about its own X axis (the axle), carrying the tyre
    /// and a cross of spokes that shows through its sides.
    Object* spokedWheel(const char* name, Vec3 position, float diameter, float width) {
        // The turn that lays the tyre on its side belongs to the tyre, not the hub. The hub's axes
        // stay in line with the bike's, so rolling the wheel is a plain turn about the hub's X.
        Object* hub = joint(name, position);
        add("tyre", MeshShape::Cylinder, {}, {diameter, width, diameter}, kTyre, kSideways, hub);
        // A tenth wider than the tyre, so the ends show on both sides: for a width of 0.16 the
        // spoke is 0.176, standing out 0.008 each side.
        const Vec3 spoke{width * 1.1f, diameter * 0.1f, diameter * 0.85f};
        add("spoke", MeshShape::Box, {}, spoke, kMetal, {}, hub);
        // Swapping height and depth gives the second bar of the cross without a rotation.
        add("spoke", MeshShape::Box, {}, {spoke.x, spoke.z, spoke.y}, kMetal, {}, hub);
        return hub;
    }

private:
    Scene& scene_;
    Object& root_;
};

// Both sides come from one pass each of the loop, with side as the sign of X, so a changed measure
// stays symmetrical.
void robot(Parts& p, Color body) {
    const Color limb = shade(body, 0.8f);
    for (const float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        // Each leg and arm hangs from a joint at its top, so the pose can swing it as one piece.
        Object* hip = p.joint(left ? kRobotHipLeft : kRobotHipRight, {side * 0.7f, kRobotHipHeight, 0});
        // Heights are written as height above the ground minus the joint's height. The leg's
        // centre is at 1.75 and it is 2.9 long, so it spans 0.3 to 3.2 and its top meets the hip
        // exactly. Moving the hip constant shifts the pivot but leaves the leg standing where it
        // was.
        p.add(left ? "leg_left" : "leg_right", MeshShape::Box, {0, 1.75f - kRobotHipHeight, 0}, {0.9f, 2.9f, 0.9f},
              limb, {}, hip);
        p.add(left ? "foot_left" : "foot_right", MeshShape::Box, {0, 0.2f - kRobotHipHeight, 0.2f}, {1.1f, 0.4f, 1.5f},
              kDark, {}, hip);
        Object* shoulder =
            p.joint(left ? kRobotShoulderLeft : kRobotShoulderRight, {side * 1.9f, kRobotShoulderHeight, 0});
        // Spans 3.3 to 5.9, so the pivot at 5.8 lies just inside the arm's upper end.
        p.add(left ? "arm_left" : "arm_right", MeshShape::Box, {0, 4.6f - kRobotShoulderHeight, 0}, {0.7f, 2.6f, 0.7f},
              limb, {}, shoulder);
        p.add(left ? "hand_left" : "hand_right", MeshShape::Box, {0, 3.05f - kRobotShoulderHeight, 0.05f},
              {0.8f, 0.55f, 0.8f}, kDark, {}, shoulder);
        // Hangs from the root, not the shoulder joint, so it stays put while the arm swings and
        // covers the seam.
        p.add(left ? "shoulder_left" : "shoulder_right", MeshShape::Sphere, {side * 1.75f, 5.85f, 0},
              {1.0f, 1.0f, 1.0f}, kMetal);
    }
    p.add("pelvis", MeshShape::Box, {0, 3.35f, 0}, {2.1f, 0.7f, 1.1f}, kDark);
    p.add("torso", MeshShape::Box, {0, 4.85f, 0}, {2.8f, 2.4f, 1.5f}, body);
    p.add("chest", MeshShape::Box, {0, 5.15f, 0.76f}, {1.6f, 0.9f, 0.12f}, kAccent);
    p.add("neck", MeshShape::Cylinder, {0, 6.2f, 0}, {0.55f, 0.3f, 0.55f}, kMetal);
    p.add("head", MeshShape::Box, {0, 6.85f, 0}, {1.25f, 1.05f, 1.15f}, body);
    p.lamp("visor", {0, 6.95f, 0.58f}, {0.95f, 0.25f, 0.08f}, kVisor);
    p.add("antenna", MeshShape::Cylinder, {0.4f, 7.6f, 0}, {0.08f, 0.5f, 0.08f}, kMetal);
}

// A car-shaped body: lower body, cabin with a band of glass round it, four wheels, lights.
void car(Parts& p, Color body) {
    p.add("body", MeshShape::Box, {0, 0.75f, 0}, {1.8f, 0.7f, 4.2f}, body);
    p.add("cabin", MeshShape::Box, {0, 1.42f, -0.25f}, {1.6f, 0.65f, 2.1f}, body);
    // One box slightly larger than the cabin in width and length but lower, so it shows as a band
    // on all four sides with body paint above and below. It stands out 0.02 at the sides and 0.03
    // at the ends.
    p.add("windows", MeshShape::Box, {0, 1.44f, -0.25f}, {1.64f, 0.42f, 2.16f}, kGlass);
    p.add("bumper_front", MeshShape::Box, {0, 0.5f, 2.12f}, {1.82f, 0.25f, 0.12f}, kDark);
    p.add("bumper_back", MeshShape::Box, {0, 0.5f, -2.12f}, {1.82f, 0.25f, 0.12f}, kDark);
    for (const float side : {-1.0f, 1.0f}) {
        p.lamp(side < 0 ? "headlight_left" : "headlight_right", {side * 0.6f, 0.85f, 2.11f}, {0.38f, 0.16f, 0.04f},
               kHeadlight);
        p.lamp(side < 0 ? "taillight_left" : "taillight_right", {side * 0.6f, 0.85f, -2.11f}, {0.38f, 0.16f, 0.04f},
               kTaillight);
    }
    p.wheel("wheel_front_left", {-0.86f, 0.36f, 1.35f}, 0.72f, 0.3f);
    p.wheel("wheel_front_right", {0.86f, 0.36f, 1.35f}, 0.72f, 0.3f);
    p.wheel("wheel_back_left", {-0.86f, 0.36f, -1.35f}, 0.72f, 0.3f);
    p.wheel("wheel_back_right", {0.86f, 0.36f, -1.35f}, 0.72f, 0.3f);
}

void truck(Parts& p, Color body) {
    p.add("chassis", MeshShape::Box, {0, 0.75f, 0}, {2.2f, 0.4f, 7.0f}, kDark);
    p.add("cab", MeshShape::Box, {0, 1.85f, 2.45f}, {2.3f, 1.9f, 2.0f}, body);
    p.add("windscreen", MeshShape::Box, {0, 2.25f, 3.46f}, {2.0f, 0.8f, 0.04f}, kGlass);
    p.add("cargo", MeshShape::Box, {0, 2.25f, -1.05f}, {2.4f, 2.7f, 4.8f}, shade(body, 0.55f));
    p.add("stripe", MeshShape::Box, {0, 1.5f, -1.05f}, {2.42f, 0.25f, 4.82f}, kAccent);
    for (const float side : {-1.0f, 1.0f}) {
        p.lamp(side < 0 ? "headlight_left" : "headlight_right", {side * 0.8f, 1.2f, 3.46f}, {0.4f, 0.25f, 0.04f},
               kHeadlight);
        p.lamp(side < 0 ? "taillight_left" : "taillight_right", {side * 0.9f, 1.0f, -3.46f}, {0.3f, 0.2f, 0.04f},
               kTaillight);
    }
    const std::array<const char*, 6> names{"wheel_front_left",   "wheel_front_right", "wheel_middle_left",
                                           "wheel_middle_right", "wheel_back_left",   "wheel_back_right"};
    // One entry per pair of names. For i = 3, "wheel_middle_right", i % 2 picks the right side and
    // i / 2 picks axle 1, at z = -1.6; reordering the names would put wheels in the wrong places.
    const std::array<float, 3> axles{2.4f, -1.6f, -2.8f};
    for (std::size_t i = 0; i < names.size(); ++i)
        p.wheel(names[i], {i % 2 ? 1.0f : -1.0f, 0.5f, axles[i / 2]}, 1.0f, 0.4f);
}

void bike(Parts& p, Color body) {
    p.spokedWheel("wheel_front", {0, 0.36f, 0.75f}, 0.72f, 0.16f);
    p.spokedWheel("wheel_back", {0, 0.36f, -0.72f}, 0.72f, 0.2f);
    p.add("frame", MeshShape::Box, {0, 0.7f, 0}, {0.22f, 0.3f, 1.2f}, kDark);
    p.add("engine", MeshShape::Box, {0, 0.55f, -0.05f}, {0.34f, 0.32f, 0.45f}, kMetal);
    p.add("tank", MeshShape::Box, {0, 0.98f, 0.22f}, {0.38f, 0.3f, 0.55f}, body);
    p.add("fairing", MeshShape::Box, {0, 1.02f, 0.62f}, {0.42f, 0.38f, 0.22f}, body, {-20, 0, 0});
    p.add("seat", MeshShape::Box, {0, 1.0f, -0.32f}, {0.32f, 0.12f, 0.62f}, kTyre);
    p.add("tail", MeshShape::Box, {0, 0.95f, -0.72f}, {0.3f, 0.16f, 0.3f}, body, {15, 0, 0});
    p.add("fork", MeshShape::Cylinder, {0, 0.72f, 0.7f}, {0.08f, 0.75f, 0.08f}, kMetal, {-18, 0, 0});
    p.add("handlebar", MeshShape::Cylinder, {0, 1.2f, 0.55f}, {0.06f, 0.75f, 0.06f}, kMetal, kSideways);
    p.lamp("headlight", {0, 1.02f, 0.74f}, {0.18f, 0.14f, 0.04f}, kHeadlight);
    p.lamp("taillight", {0, 0.98f, -0.88f}, {0.14f, 0.08f, 0.04f}, kTaillight);
}

void helicopter(Parts& p, Color body) {
    p.add("cabin", MeshShape::Sphere, {0, 1.7f, 0.3f}, {2.4f, 2.2f, 4.0f}, body);
    p.add("cockpit", MeshShape::Sphere, {0, 1.95f, 1.3f}, {1.9f, 1.5f, 2.0f}, kGlass);
    p.add("tail_boom", MeshShape::Cylinder, {0, 2.05f, -3.7f}, {0.45f, 4.6f, 0.45f}, body, kLengthways);
    // The fin rises to 3.4, above the main blades at 3.3, so they clear it only lengthways: the
    // blades reach back to z = -5.3 and the fin starts at -5.5. Longer blades would sweep through
    // it.
    p.add("tail_fin", MeshShape::Box, {0, 2.7f, -5.9f}, {0.12f, 1.4f, 0.8f}, body);
    p.add("stabiliser", MeshShape::Box, {0, 2.1f, -5.6f}, {1.6f, 0.08f, 0.45f}, body);
    for (const float side : {-1.0f, 1.0f}) {
        p.add(side < 0 ? "skid_left" : "skid_right", MeshShape::Box, {side * 0.95f, 0.06f, 0.3f}, {0.12f, 0.12f, 3.6f},
              kDark);
        p.add(side < 0 ? "strut_front_left" : "strut_front_right", MeshShape::Box, {side * 0.85f, 0.4f, 1.1f},
              {0.1f, 0.7f, 0.1f}, kDark);
        p.add(side < 0 ? "strut_back_left" : "strut_back_right", MeshShape::Box, {side * 0.85f, 0.4f, -0.6f},
              {0.1f, 0.7f, 0.1f}, kDark);
    }
    p.add("mast", MeshShape::Cylinder, {0, 3.0f, 0.2f}, {0.3f, 0.5f, 0.3f}, kMetal);
    Object* rotor = p.joint("rotor", {0, 3.3f, 0.2f});
    rotor->addComponent<Spinner>(Vec3::up(), 900.0f);
    p.add("blade_a", MeshShape::Box, {0, 0, 0}, {0.4f, 0.05f, 11.0f}, kDark, {}, rotor);
    p.add("blade_b", MeshShape::Box, {0, 0, 0}, {11.0f, 0.05f, 0.4f}, kDark, {}, rotor);
    p.add("hub", MeshShape::Cylinder, {0, 0.05f, 0}, {0.5f, 0.15f, 0.5f}, kMetal, {}, rotor);
    // Set off to the right so the blades, at x = 0.16 to 0.20, turn clear of the fin, whose side
    // is at 0.06.
    Object* tail = p.joint("tail_rotor", {0.18f, 2.75f, -5.95f});
    tail->addComponent<Spinner>(Vec3::right(), 1400.0f);
    p.add("tail_blade_a", MeshShape::Box, {0, 0, 0}, {0.04f, 1.5f, 0.16f}, kDark, {}, tail);
    p.add("tail_blade_b", MeshShape::Box, {0, 0, 0}, {0.04f, 0.16f, 1.5f}, kDark, {}, tail);
}

void plane(Parts& p, Color body) {
    p.add("fuselage", MeshShape::Cylinder, {0, 1.6f, 0}, {1.4f, 9.0f, 1.4f}, body, kLengthways);
    p.add("nose", MeshShape::Sphere, {0, 1.6f, 4.5f}, {1.4f, 1.4f, 1.6f}, body);
    p.add("tail_cone", MeshShape::Sphere, {0, 1.7f, -4.5f}, {1.0f, 1.1f, 1.8f}, body);
    p.add("cockpit", MeshShape::Sphere, {0, 2.25f, 1.9f}, {0.95f, 0.8f, 2.2f}, kGlass);
    p.add("wing", MeshShape::Box, {0, 1.35f, 0.6f}, {13.0f, 0.2f, 2.3f}, body);
    // Raised by 0.01 as well as thickened, so it shows on top (1.465 against the wing's 1.45) and
    // at the tips, while its underside at 1.255 stays hidden inside the wing.
    p.add("wing_stripe", MeshShape::Box, {0, 1.36f, 0.6f}, {13.02f, 0.21f, 0.4f}, kAccent);
    p.add("tail_fin", MeshShape::Box, {0, 2.9f, -4.3f}, {0.16f, 2.2f, 1.5f}, body);
    p.add("stabiliser", MeshShape::Box, {0, 1.8f, -4.5f}, {4.6f, 0.14f, 1.2f}, body);
    p.add("wheel_front", MeshShape::Cylinder, {0, 0.3f, 3.2f}, {0.6f, 0.2f, 0.6f}, kTyre, kSideways);
    p.add("wheel_left", MeshShape::Cylinder, {-1.2f, 0.3f, 0.2f}, {0.7f, 0.25f, 0.7f}, kTyre, kSideways);
    p.add("wheel_right", MeshShape::Cylinder, {1.2f, 0.3f, 0.2f}, {0.7f, 0.25f, 0.7f}, kTyre, kSideways);
    p.add("gear", MeshShape::Box, {0, 0.75f, 0.2f}, {2.4f, 0.1f, 0.15f}, kDark);
    // Just ahead of the nose, which ends at z = 5.3. The blades reach 1.3 from this centre, which
    // leaves 0.3 between their tips and the ground.
    Object* propeller = p.joint("propeller", {0, 1.6f, 5.35f});
    propeller->addComponent<Spinner>(Vec3::forward(), 1500.0f);
    p.add("spinner_cap", MeshShape::Sphere, {0, 0, 0}, {0.4f, 0.4f, 0.5f}, kMetal, {}, propeller);
    p.add("prop_blade_a", MeshShape::Box, {0, 0, 0.05f}, {0.18f, 2.6f, 0.05f}, kDark, {}, propeller);
    p.add("prop_blade_b", MeshShape::Box, {0, 0, 0.05f}, {2.6f, 0.18f, 0.05f}, kDark, {}, propeller);
}

// A burnt-out car: the car's shape in soot, roof caved in, one wheel gone, the body tipped.
void wreck(Parts& p, Color) {
    p.add("body", MeshShape::Box, {0, 0.6f, 0}, {1.8f, 0.65f, 4.1f}, kSoot, {0, 0, 6});
    p.add("cabin", MeshShape::Box, {0.1f, 1.1f, -0.3f}, {1.5f, 0.4f, 1.9f}, shade(kSoot, 1.4f), {4, 8, 10});
    // Tipped by the same 6 degrees as the body so it lies along the surface; left level, one edge
    // would sink into it.
    p.add("scorch", MeshShape::Box, {0, 0.94f, 1.3f}, {1.4f, 0.05f, 1.2f}, {0.35f, 0.12f, 0.04f, 1}, {0, 0, 6});
    // No "wheel_front_right" is made, so code that looks up the car's four wheels by name must
    // cope with three.
    p.wheel("wheel_front_left", {-0.86f, 0.3f, 1.35f}, 0.6f, 0.28f);
    p.wheel("wheel_back_left", {-0.86f, 0.3f, -1.35f}, 0.6f, 0.28f);
    p.wheel("wheel_back_right", {0.9f, 0.22f, -1.35f}, 0.6f, 0.28f);
}

// An enemy supply crate: a box in a dark frame, a glowing red emblem on each side so it reads from afar.
void supplyCrate(Parts& p, Color body) {
    constexpr Color kEmblem{0.95f, 0.12f, 0.08f, 1};
    p.add("box", MeshShape::Box, {0, 0.5f, 0}, {0.92f, 0.92f, 0.92f}, body);
    for (const float x : {-0.45f, 0.45f})
        for (const float z : {-0.45f, 0.45f}) p.add("post", MeshShape::Box, {x, 0.5f, z}, {0.1f, 1.0f, 0.1f}, kDark);
    // Two heights, two sides and two directions give eight rims, which with the four posts cover
    // the cube's twelve edges. Posts and rims share their names, so a name alone doesn't single
    // one out.
    for (const float y : {0.05f, 0.95f}) {
        for (const float side : {-0.45f, 0.45f}) {
            p.add("rim", MeshShape::Box, {0, y, side}, {1.0f, 0.1f, 0.1f}, kDark);
            p.add("rim", MeshShape::Box, {side, y, 0}, {0.1f, 0.1f, 1.0f}, kDark);
        }
    }
    // The box's face is at 0.46 and the frame's at 0.5. The emblem's face at 0.475 lies between
    // them, visible on the box yet recessed in the frame.
    p.lamp("emblem_front", {0, 0.5f, 0.465f}, {0.4f, 0.4f, 0.02f}, kEmblem);
    p.lamp("emblem_back", {0, 0.5f, -0.465f}, {0.4f, 0.4f, 0.02f}, kEmblem);
    p.lamp("emblem_left", {-0.465f, 0.5f, 0}, {0.02f, 0.4f, 0.4f}, kEmblem);
    p.lamp("emblem_right", {0.465f, 0.5f, 0}, {0.02f, 0.4f, 0.4f}, kEmblem);
}

// A rocket in flight: a pale body with a red nose and fins, a bright flame at the tail and a fading
// trail behind it, both unlit so they glow against the city.
void rocket(Parts& p, Color body) {
    constexpr Color kFlame{1.0f, 0.75f, 0.2f, 1};
    constexpr Color kTrail{1.0f, 0.55f, 0.15f, 0.45f};
    p.add("body", MeshShape::Cylinder, {0, 0, 0}, {0.3f, 1.3f, 0.3f}, body, kLengthways);
    p.add("nose", MeshShape::Sphere, {0, 0, 0.65f}, {0.3f, 0.3f, 0.4f}, kTaillight);
    // Each plate passes right through the body, so two crossed plates make four fins.
    p.add("fins", MeshShape::Box, {0, 0, -0.55f}, {0.7f, 0.05f, 0.3f}, kTaillight);
    p.add("fins", MeshShape::Box, {0, 0, -0.55f}, {0.05f, 0.7f, 0.3f}, kTaillight);
    // Starts at z = -0.55, inside the body that ends at -0.65, and the trail starts at -0.9,
    // inside the flame, so no gaps show. The null parent only fills the place before the shader
    // argument.
    p.add("flame", MeshShape::Sphere, {0, 0, -0.85f}, {0.42f, 0.42f, 0.6f}, kFlame, {}, nullptr, kUnlitShader);
    p.add("trail", MeshShape::Cylinder, {0, 0, -2.4f}, {0.26f, 3.0f, 0.26f}, kTrail, kLengthways, nullptr,
          kUnlitShader);
}

}  // namespace

// Parts are added without removing earlier ones, so a second call on the same root leaves both
// models there. The root's own transform is not touched.
Object& buildModel(Scene& scene, Object& root, ModelKind kind, Color color) {
    Parts parts(scene, root);
    switch (kind) {
        case ModelKind::Robot: robot(parts, color); break;
        case ModelKind::Car:
        // Same shape as the player's choice of Car; only the colour passed in can set them apart.
        case ModelKind::TrafficCar: car(parts, color); break;
        case ModelKind::Truck: truck(parts, color); break;
        case ModelKind::Bike: bike(parts, color); break;
        case ModelKind::Helicopter: helicopter(parts, color); break;
        case ModelKind::Plane: plane(parts, color); break;
        case ModelKind::Wreck: wreck(parts, color); break;
        case ModelKind::SupplyCrate: supplyCrate(parts, color); break;
        case ModelKind::Rocket: rocket(parts, color); break;
    }
    return root;
}

Color trafficColor(int index) {
    static constexpr std::array<Color, 8> kPalette{{{0.80f, 0.12f, 0.10f, 1},
                                                    {0.95f, 0.95f, 0.93f, 1},
                                                    {0.10f, 0.30f, 0.72f, 1},
                                                    {0.95f, 0.75f, 0.10f, 1},
                                                    {0.15f, 0.55f, 0.30f, 1},
                                                    {0.16f, 0.16f, 0.18f, 1},
                                                    {0.60f, 0.62f, 0.66f, 1},
                                                    {0.90f, 0.45f, 0.12f, 1}}};
    // Signed, so that a negative index is not converted to unsigned before the remainder is taken.
    const auto n = static_cast<int>(kPalette.size());
    // The remainder of a negative number is negative or zero in C++, so n is added and the
    // remainder taken again: -3 gives -3, then 5, and stays 5, while 10 gives 2, then 10, then 2.
    return kPalette[static_cast<std::size_t>(((index % n) + n) % n)];
}

}  // namespace game
