#pragma once

#include <array>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace eng {

/// Given to `Component::remapReferences` of each component of an instantiated copy: references to
/// objects, components or transforms inside the copied subtree are pointed at their copies; references
/// to anything outside stay as they are.
///
///     void remapReferences(ReferenceRemap& remap) override { remap(target); remap(wheels); }
class ReferenceRemap {
public:
    ReferenceRemap(const std::unordered_map<const Object*, Object*>& objects,
                   const std::unordered_map<const Component*, Component*>& components)
        : objects_(objects), components_(components) {}

    template <class T>
    void operator()(T*& ref) const {
        if (!ref) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            if (auto it = objects_.find(ref); it != objects_.end()) ref = it->second;
        } else if constexpr (std::is_base_of_v<Transform, T>) {
            if (auto it = objects_.find(&ref->object()); it != objects_.end()) ref = &it->second->transform();
        } else {
            static_assert(std::is_base_of_v<Component, T>, "only objects, transforms and components remap");
            if (auto it = components_.find(ref); it != components_.end()) ref = static_cast<T*>(it->second);
        }
    }

    template <class T>
    void operator()(Ref<T>& ref) const {
        T* target = ref.get();
        (*this)(target);
        ref = target;
    }

    template <class R>
    void operator()(std::vector<R>& refs) const {
        for (R& ref : refs) (*this)(ref);
    }

    template <class R, std::size_t N>
    void operator()(std::array<R, N>& refs) const {
        for (R& ref : refs) (*this)(ref);
    }

private:
    const std::unordered_map<const Object*, Object*>& objects_;
    const std::unordered_map<const Component*, Component*>& components_;
};

}  // namespace eng
