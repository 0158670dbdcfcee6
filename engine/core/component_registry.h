#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Component;

/// Every live component of the run in creation order, those whose type overrides `update` or
/// `lateUpdate` (each in creation order too, a subsequence of the first), and those waiting for their
/// start.
///
/// The per-frame steps walk their list as it was when the step began: components made during a step run
/// from the next one. Removed components leave an empty slot until the end of the frame. A component
/// whose type does not override a step is never in that step's list: calling it would do nothing, so
/// leaving it out changes no order.
class ComponentRegistry {
public:
    ComponentRegistry();

    void add(Component& component);
    void remove(Component& component);
    void queueStart(Component& component);

    /// Start step: starts every queued component that is still enabled and active, including those
    /// enabled by another component's start in the same step.
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    /// Closes the empty slots left by removed components.
    void compact();

    std::size_t size() const { return all_.live(); }
    std::uint64_t nextId() { return ++lastId_; }

private:
    // Components in creation order, each knowing its slot here through `slot`.
    class Walk {
    public:
        explicit Walk(std::size_t Component::*slot) : slot_(slot) {}
        void add(Component& component);
        void remove(Component& component);
        void compact();
        std::size_t live() const { return members_.size() - holes_; }
        /// The members as they were on entry, skipping those removed on the way.
        template <class Visit>
        void forEach(Visit visit) const {
            const std::size_t count = members_.size();
            for (std::size_t i = 0; i < count; ++i)
                if (Component* c = members_[i]) visit(*c);
        }

    private:
        std::size_t Component::*slot_;
        std::vector<Component*> members_;
        std::size_t holes_ = 0;
    };

    Walk all_;
    Walk updaters_;
    Walk lateUpdaters_;
    std::vector<Component*> pendingStarts_;
    std::uint64_t lastId_ = 0;
};

}  // namespace eng
