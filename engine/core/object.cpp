/*
 * Keeps an object's name, tree position and components in step with the scene that owns it.
 * Renames and moves go through the scene, which holds the lookup lists and the roots. setActive
 * and an accepted setParent end in refreshActivation, which works out the subtree's state from the
 * top down and runs callbacks where it changed. New components enter through attach, while copies
 * come straight to adoptComponent and get their callbacks later.
 */
#include "engine/core/object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeindex>
#include <unordered_map>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace eng {

namespace {

std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below; on failure the raw
    // name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // "QuorelAdSdk::MarvaneAds" -> "MarvaneAds"; template arguments are left alone.
    const std::size_t cut = name.find('<');
    // Searching back from the first '<' keeps qualifiers inside template arguments out of it:
    // "a::B<c::D>" becomes "B<c::D>". Without a '<', cut is npos and the whole name is searched.
    const std::size_t colons = name.rfind("::", cut);
    if (colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace

const std::string& componentTypeName(const std::type_info& type) {
    // A memo of demangled names: type names never change during a run.
    static std::unordered_map<std::type_index, std::string> names;
    auto [it, inserted] = names.try_emplace(type);
    if (inserted) it->second = readableTypeName(type);
    // Map elements keep their address when the table grows, so components can hold a pointer to
    // this string.
    return it->second;
}

Object::Object(Scene& scene, std::string name, bool isTemplate, std::uint64_t order)
    : scene_(&scene), name_(std::move(name)), order_(order), isTemplate_(isTemplate) {}

Object::~Object() {
    // References go absent before any part of the object does.
    endLife();
    for (const auto& component : components_) component->endLife();
}

void Object::setName(std::string name) { Scene::rekey(scene_->byName_, name_, std::move(name), *this); }

void Object::setTag(std::string tag) { Scene::rekey(scene_->byTag_, tag_, std::move(tag), *this); }

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActivation();
}

void Object::setParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so making an object its own parent is refused too.
    for (Object* p = parent; p; p = p->parent_) {
        if (p == this) {
            scene_->runtime().log().error("Object '" + name_ + "' can't become a child of its own descendant '" +
                                          parent->name_ + "'");
            return;
        }
    }
    if (parent && (parent->scene_ != scene_ || parent->isTemplate_ != isTemplate_)) {
        scene_->runtime().log().error("Object '" + name_ + "' can only be parented within its own scene");
        return;
    }
    // Read before the move, while the old parent still determines the world placement.
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    // release clears parent_ and hands over ownership; adopt then appends the object as the last
    // child or root.
    scene_->adopt(scene_->release(*this), parent);
    transform_.parentChanged();

    if (worldPositionStays) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
        // Dividing by the parent's scale restores the world scale: 2 under a parent of 4 gives a
        // local 0.5.
        const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3::one();
        transform_.setLocalScale(
            {worldScale.x / parentScale.x, worldScale.y / parentScale.y, worldScale.z / parentScale.z});
    }
    refreshActivation();
}

Object* Object::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Object::setSurvivesSceneChange(bool survives) {
    if (survives && parent_) {
        scene_->runtime().log().warning("Only root objects survive a scene change; '" + name_ + "' has a parent");
        return;
    }
    survivesSceneChange_ = survives;
}

Component* Object::attach(std::unique_ptr<Component> component, const std::type_info& type, Component::Cloner cloner,
                          FrameSteps steps) {
    Component* c = component.get();
    c->typeName_ = &componentTypeName(type);
    c->cloner_ = cloner;
    c->frameSteps_ = steps;
    adoptComponent(std::move(component));
    // Otherwise the callbacks wait for goLive or for the object's activation. The type data above
    // is set by then.
    if (!isTemplate_ && scene_->isLive() && activeInHierarchy_) {
        c->awakeIfDue();
        c->refreshRunning();
    }
    return c;
}

void Object::adoptComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    // Components of templates get an id too, but stay out of the registry, so the frame steps
    // never reach them.
    c->id_ = scene_->runtime().components().nextId();
    components_.push_back(std::move(component));
    if (!isTemplate_) scene_->runtime().components().add(*c);
}

void Object::enableComponents() {
    // By index: a callback may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->awakeIfDue();
        c->refreshRunning();
    }
}

// Parents come before their children, an order refreshActivation depends on.
void Object::collectSubtree(std::vector<Object*>& out) {
    out.push_back(this);
    for (const auto& c : children_) c->collectSubtree(out);
}

void Object::refreshActivation() {
    std::vector<Object*> subtree;
    collectSubtree(subtree);
    Scheduler& scheduler = scene_->runtime().scheduler();
    for (Object* o : subtree) {
        // The parent's flag is already up to date here. A child whose own flag is off stays
        // inactive when its parent is switched on, and gets no callback.
        const bool active = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
        if (active == o->activeInHierarchy_) continue;
        // Set before the callbacks, so they see the new state. Templates and scenes not yet live
        // only record it.
        o->activeInHierarchy_ = active;
        if (o->isTemplate_ || !scene_->isLive()) continue;
        if (active) {
            o->enableComponents();
        } else {
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                // Routines end with the object's activity, even those of disabled components.
                scheduler.stopAll(c->id_);
                c->refreshRunning();
            }
        }
    }
}

}  // namespace eng
