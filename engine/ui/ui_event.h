#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reference_remap.h"

namespace eng {

/// The handlers of a UI element's event (a click, a pointer going down, a slider's new value), called
/// in the order they were added.
///
/// Two kinds of handler, because copies of a UI element (`Scene::instantiate`) need to know what a
/// handler is aimed at:
/// - `bind(component, &Class::method, fixed args...)`: a method of a scene component, the way the
///   scenes wire their buttons. It is copied with the element, and aimed at the copy of the component
///   when that component is part of the copied subtree (otherwise at the same one). Once the component
///   is destroyed the handler is skipped, as a button left wired to a removed screen does nothing.
/// - `addListener(function)`: any code's own callback. Its captures are opaque, so it cannot be
///   re-aimed; copies of the element do not get it (the copy would act on the original's targets).
///
/// A bound method takes either the event's own arguments (no fixed args given) or the fixed args.
template <class... Args>
class UiEvent {
public:
    using Listener = std::uint64_t;

    UiEvent() = default;
    /// Copies the bound handlers only (see the class comment).
    UiEvent(const UiEvent& other) : lastId_(other.lastId_) {
        for (const Entry& e : other.entries_)
            if (e.bound) entries_.push_back(e);
    }
    UiEvent& operator=(const UiEvent&) = delete;

    /// Adds `target->method(...)`; called while a scene is built. Returns the id for removeListener.
    template <class C, class... P, class... V>
    Listener bind(C* target, void (C::*method)(P...), V&&... fixed) {
        static_assert(std::is_base_of_v<Component, C>, "bind takes a method of a component");
        assert(target && "bind needs the component the handler is aimed at");
        Call call;
        if constexpr (sizeof...(V) == 0) {
            static_assert(std::is_invocable_v<decltype(method), C*, const Args&...>,
                          "without fixed arguments the method takes the event's arguments");
            call = [method](Component* t, const Args&... args) { (static_cast<C*>(t)->*method)(args...); };
        } else {
            static_assert(std::is_invocable_v<decltype(method), C*, const std::decay_t<V>&...>,
                          "the fixed arguments must suit the method");
            call = [method, ... values = std::decay_t<V>(std::forward<V>(fixed))](Component* t, const Args&...) {
                (static_cast<C*>(t)->*method)(values...);
            };
        }
        entries_.push_back({++lastId_, Ref<Component>(target), true, std::move(call)});
        return lastId_;
    }

    /// Adds a callback of any code; not copied with the element.
    Listener addListener(std::function<void(const Args&...)> listener) {
        entries_.push_back(
            {++lastId_, nullptr, false, [f = std::move(listener)](Component*, const Args&... args) { f(args...); }});
        return lastId_;
    }

    void removeListener(Listener id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }

    std::size_t listenerCount() const { return entries_.size(); }

    /// Calls every handler in order, skipping those whose component is gone. Walks a copy, so a
    /// handler may add or remove handlers.
    void invoke(const Args&... args) const {
        const auto copy = entries_;
        for (const Entry& e : copy) {
            Component* target = e.target;
            if (e.bound && !target) continue;
            e.call(target, args...);
        }
    }

    /// Called from the owning component's remapReferences.
    void remapReferences(ReferenceRemap& remap) {
        for (Entry& e : entries_) remap(e.target);
    }

private:
    using Call = std::function<void(Component*, const Args&...)>;
    struct Entry {
        Listener id;
        Ref<Component> target;  // null for addListener callbacks
        bool bound;             // made by bind: skipped once its target is gone
        Call call;
    };
    std::vector<Entry> entries_;
    Listener lastId_ = 0;
};

}  // namespace eng
