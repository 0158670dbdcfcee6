#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

/// A list of observers called in the order they connected. Used wherever the game's surroundings
/// report what happened (sounds played, settings written, links opened) to tests and traces.
template <class... Args>
class Signal {
public:
    using Slot = std::function<void(const Args&...)>;
    using Connection = std::uint64_t;

    /// Adds an observer; the returned id disconnects it.
    Connection connect(Slot slot) {
        slots_.push_back({++lastId_, std::move(slot)});
        return lastId_;
    }

    void disconnect(Connection id) {
        std::erase_if(slots_, [id](const Entry& e) { return e.id == id; });
    }

    /// Calls every observer. Walks a copy, so an observer may connect or disconnect others.
    void emit(const Args&... args) const {
        if (slots_.empty()) return;
        const auto copy = slots_;
        for (const Entry& e : copy) e.slot(args...);
    }

    bool empty() const { return slots_.empty(); }

private:
    struct Entry {
        Connection id;
        Slot slot;
    };
    std::vector<Entry> slots_;
    Connection lastId_ = 0;
};

}  // namespace eng
