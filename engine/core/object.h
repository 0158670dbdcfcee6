#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_index.h"
#include "engine/core/transform.h"

namespace eng {

class Scene;

/// The class name of T without namespaces, kept for the run (component type names in traces).
const std::string& componentTypeName(const std::type_info& type);

/// A scene object: name, tag, active flag, parent and ordered children, a transform and owned components.
///
/// Objects are made by their scene (`Scene::createObject`, `Scene::instantiate`) and owned by it: roots
/// by the scene, children by their parent. Activating or deactivating an object switches the components
/// of its whole subtree on or off. References to it (`Ref<Object>`) read as absent once it is destroyed.
class Object : public Trackable {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    /// The object's own flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its parents.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    /// Moves the object under `parent` (null: to the scene's root), as the last child. With
    /// `worldPositionStays` the world placement is kept, otherwise the local one.
    void setParent(Object* parent, bool worldPositionStays = true);
    /// Makes the object a root that stands where it stood.
    void detach() { setParent(nullptr, true); }
    std::size_t childCount() const { return children_.size(); }
    Object* child(std::size_t index) const { return children_.at(index).get(); }
    Object* firstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
    /// The first direct child with this name, active or not.
    Object* findChild(std::string_view name) const;

    Scene& scene() const { return *scene_; }
    /// Templates are the originals that `Scene::instantiate` copies: never found, never awake.
    bool isTemplate() const { return isTemplate_; }
    /// Creation order within the run: finds return the first match in this order.
    std::uint64_t order() const { return order_; }

    /// Keeps this root object (with its subtree) when the scene changes. Only roots can survive.
    void setSurvivesSceneChange(bool survives);
    bool survivesSceneChange() const { return survivesSceneChange_; }

    /// Adds a component, constructed from `args`. In a running scene on an active object it awakes
    /// and is enabled at once; it starts in the next start step.
    template <class T, class... Args>
    T* addComponent(Args&&... args);

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    /// This object or the first descendant (depth first) with a T; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;

    Object(Scene& scene, std::string name, bool isTemplate, std::uint64_t order);

    Component* attach(std::unique_ptr<Component> component, const std::type_info& type, Component::Cloner cloner,
                      FrameSteps steps);
    /// Takes a component in without any callback (copies wait until their references are remapped).
    void adoptComponent(std::unique_ptr<Component> component);
    /// Awakes and enables this object's components as far as their state allows.
    void enableComponents();
    void collectSubtree(std::vector<Object*>& out);
    /// Recomputes the active-in-hierarchy state of this subtree and runs the resulting callbacks.
    void refreshActivation();
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t order_;
    IndexLink nameLink_;
    IndexLink tagLink_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_;
    bool survivesSceneChange_ = false;
};

template <class T, class... Args>
T* Object::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent takes Component types");
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        cloner = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    }
    return static_cast<T*>(
        attach(std::make_unique<T>(std::forward<Args>(args)...), typeid(T), cloner, frameStepsOf<T>()));
}

template <class T>
T* Object::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void Object::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace eng
