#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/ref.h"

namespace eng {

class Connection;

namespace detail {

// What a connection needs of its signal, whatever the signal's arguments.
class SignalBase : public Trackable {
protected:
    SignalBase() = default;
    ~SignalBase() = default;

private:
    friend class eng::Connection;
    virtual void drop(std::uint64_t id) noexcept = 0;
    virtual bool has(std::uint64_t id) const noexcept = 0;
};

}  // namespace detail

/// An observer's hold on a signal: the observer stays connected while this lives, and is
/// disconnected when it is destroyed, moved over or told to `disconnect`. Keep it beside whatever the
/// observer's callback captures, so the two go together. A connection outliving its signal is fine.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(Connection&& other) noexcept : signal_(std::move(other.signal_)), id_(other.id_) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            signal_ = std::move(other.signal_);
            id_ = other.id_;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() noexcept {
        if (detail::SignalBase* signal = signal_.get()) signal->drop(id_);
        signal_.reset();
    }
    /// True until disconnected here or by the signal, or until the signal is gone.
    bool connected() const noexcept {
        const detail::SignalBase* signal = signal_.get();
        return signal && signal->has(id_);
    }

private:
    template <class...>
    friend class Signal;
    Connection(detail::SignalBase& signal, std::uint64_t id) : signal_(&signal), id_(id) {}

    Ref<detail::SignalBase> signal_;
    std::uint64_t id_ = 0;
};

/// A list of observers called in the order they connected. Used wherever the game's surroundings
/// report what happened (sounds played, settings written, links opened) to tests and traces.
template <class... Args>
class Signal : public detail::SignalBase {
public:
    using Slot = std::function<void(const Args&...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    /// Adds an observer, connected for as long as the returned connection lives.
    Connection connect(Slot slot) {
        slots_.push_back(std::make_unique<Entry>(Entry{++lastId_, std::move(slot)}));
        return Connection(*this, lastId_);
    }

    /// Calls every observer connected when the call began. An observer may connect others (they hear
    /// from the next call on) or disconnect any (one disconnected before its turn is not called).
    void emit(const Args&... args) const {
        const std::size_t count = slots_.size();
        ++emitting_;
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& entry = *slots_[i];  // entries stay put while the list grows
            if (entry.id != 0) entry.slot(args...);
        }
        if (--emitting_ == 0 && dropped_) {
            std::erase_if(slots_, [](const std::unique_ptr<Entry>& e) { return e->id == 0; });
            dropped_ = false;
        }
    }

    /// Drops every observer; their connections read as disconnected.
    void disconnectAll() noexcept {
        if (emitting_ > 0) {
            for (auto& entry : slots_) entry->id = 0;
            dropped_ = !slots_.empty();
        } else {
            slots_.clear();
        }
    }

    bool empty() const {
        for (const auto& entry : slots_)
            if (entry->id != 0) return false;
        return true;
    }

private:
    struct Entry {
        std::uint64_t id;  // 0 once disconnected while the list was being walked
        Slot slot;
    };

    bool has(std::uint64_t id) const noexcept override {
        for (const auto& entry : slots_)
            if (entry->id == id) return true;
        return false;
    }

    void drop(std::uint64_t id) noexcept override {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if ((*it)->id != id) continue;
            if (emitting_ > 0) {
                (*it)->id = 0;  // the walk in progress holds this entry; it goes when the walk ends
                dropped_ = true;
            } else {
                slots_.erase(it);
            }
            return;
        }
    }

    mutable std::vector<std::unique_ptr<Entry>> slots_;
    std::uint64_t lastId_ = 0;
    mutable int emitting_ = 0;
    mutable bool dropped_ = false;
};

}  // namespace eng
