#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/base/check.h"

namespace eng {

template <class T>
class Ref;

namespace detail {

// What a tracked thing shares with the references to it. It outlives the thing while any reference
// still holds it, so a reference can always ask whether its target is still there.
struct Lifeline {
    std::uint32_t holders = 0;
    bool alive = true;
};

}  // namespace detail

/// Base of everything a `Ref` can point at: scene objects, components, signals.
///
/// The life line is made on the first reference, so a thing nobody refers to pays one pointer. A copy
/// of a tracked thing is a new thing: references to the original do not follow it.
class Trackable {
protected:
    Trackable() = default;
    Trackable(const Trackable&) noexcept {}
    Trackable& operator=(const Trackable&) noexcept { return *this; }
    ~Trackable() { endLife(); }

    /// From now on every reference to this reads as absent, and new ones start absent. Owners that
    /// tear down in steps call it before the parts go (an object for itself and its components), so
    /// nothing reads a half-destroyed thing; calling it again does nothing.
    void endLife() noexcept {
        ended_ = true;
        if (!lifeline_) return;
        lifeline_->alive = false;
        if (lifeline_->holders == 0) delete lifeline_;
        lifeline_ = nullptr;
    }

private:
    template <class>
    friend class Ref;

    detail::Lifeline* lifeline() const {
        if (ended_) return nullptr;
        if (!lifeline_) lifeline_ = new detail::Lifeline;
        return lifeline_;
    }

    mutable detail::Lifeline* lifeline_ = nullptr;
    bool ended_ = false;
};

/// A reference to a scene object, a component or a signal that reads as absent (null) once its target
/// is destroyed, as references in the engine the game was written for do. Use it for every reference
/// that can outlive what it points at: a button's handler, a camera's or joystick's target, a
/// registered singleton, a traffic car's system.
///
/// It reads like the pointer it stands for: it converts to `T*` (null once the target is gone), so
/// `if (target)`, `target == other` and passing it on work as they would. Reaching through an absent
/// reference with `->` or `*` is a bug and ends the program with a message, in every build.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* target) { aim(target); }
    /// From a reference to a derived type.
    template <class U>
    Ref(const Ref<U>& other) requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) {
        aim(other.get());
    }
    Ref(const Ref& other) noexcept : target_(other.target_), line_(other.line_) {
        if (line_) ++line_->holders;
    }
    Ref(Ref&& other) noexcept
        : target_(std::exchange(other.target_, nullptr)), line_(std::exchange(other.line_, nullptr)) {}
    /// Takes a reference, a pointer or null.
    Ref& operator=(Ref other) noexcept {
        std::swap(target_, other.target_);
        std::swap(line_, other.line_);
        return *this;
    }
    ~Ref() { release(); }

    /// The target, or null when there is none or it has been destroyed.
    T* get() const noexcept { return line_ && line_->alive ? target_ : nullptr; }
    operator T*() const noexcept { return get(); }
    T* operator->() const {
        T* target = get();
        check(target != nullptr, "a reference to a destroyed or missing object was used: test it first");
        return target;
    }
    T& operator*() const { return *operator->(); }

    void reset() noexcept {
        release();
        target_ = nullptr;
        line_ = nullptr;
    }

private:
    void aim(T* target) {
        if (!target) return;
        line_ = static_cast<const Trackable*>(target)->lifeline();
        if (!line_) return;  // already being destroyed: the reference starts absent
        target_ = target;
        ++line_->holders;
    }
    void release() noexcept {
        if (line_ && --line_->holders == 0 && !line_->alive) delete line_;
    }

    T* target_ = nullptr;
    detail::Lifeline* line_ = nullptr;
};

}  // namespace eng
