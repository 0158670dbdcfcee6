#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/check.h"

namespace eng {

/// The run's services beyond the core (physics world, analytics, ad mediation, messaging), one of each
/// type, owned by the runtime and reached from components as `runtime().services().get<T>()`.
/// They are destroyed in reverse order of addition, after the scenes have been unloaded, so components
/// can still use them in `onDestroy`.
class Services {
public:
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    ~Services() {
        while (!entries_.empty()) entries_.pop_back();
    }

    /// Makes the service of type T; there can be only one.
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        check(!find<T>(), "a service of this type exists already");
        auto holder = std::make_unique<Holder<T>>(std::forward<Args>(args)...);
        T& service = holder->value;
        entries_.push_back({std::type_index(typeid(T)), std::move(holder)});
        return service;
    }

    /// The service of type T, or null when the run has none.
    template <class T>
    T* find() const {
        for (const Entry& e : entries_)
            if (e.type == std::type_index(typeid(T))) return &static_cast<Holder<T>*>(e.holder.get())->value;
        return nullptr;
    }

    /// The service of type T, which the run must have.
    template <class T>
    T& get() const {
        T* service = find<T>();
        check(service != nullptr, "this run has no such service: the app (or the test) adds it with emplace");
        return *service;
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder : HolderBase {
        template <class... Args>
        explicit Holder(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
    };
    struct Entry {
        std::type_index type;
        std::unique_ptr<HolderBase> holder;
    };
    std::vector<Entry> entries_;
};

}  // namespace eng
