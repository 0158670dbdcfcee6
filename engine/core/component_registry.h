#pragma once

#include <cstdint>
#include <vector>

namespace eng {

class Component;

/// Every live component of the run in creation order, and those waiting for their start.
///
/// The per-frame steps walk the list as it was when the step began: components made during a step run
/// from the next one. Removed components leave an empty slot until the end of the frame.
class ComponentRegistry {
public:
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

    std::size_t size() const { return live_; }
    std::uint64_t nextId() { return ++lastId_; }

private:
    std::vector<Component*> components_;
    std::vector<Component*> pendingStarts_;
    std::size_t live_ = 0;
    std::uint64_t lastId_ = 0;
};

}  // namespace eng
