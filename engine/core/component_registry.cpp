/*
 * Keeps the lists that the frame steps walk and the queue of components waiting for their start.
 * Each Walk stores a component's index in the component itself, so removal needs no search.
 * Removal leaves a null in place, which keeps indexes valid during a walk, and compact later
 * closes the gaps. Updates reach only components that runStarts has started and that are still
 * enabled.
 */
#include "engine/core/component_registry.h"

#include <algorithm>
#include <utility>

#include "engine/core/component.h"

namespace eng {

ComponentRegistry::ComponentRegistry()
    : all_(&Component::registrySlot_), updaters_(&Component::updateSlot_), lateUpdaters_(&Component::lateUpdateSlot_) {}

void ComponentRegistry::Walk::add(Component& component) {
    component.*slot_ = members_.size();
    members_.push_back(&component);
}

void ComponentRegistry::Walk::remove(Component& component) {
    const std::size_t slot = component.*slot_;
    // A component never added still has slot 0, which may belong to another, so the pointer is
    // compared too.
    if (slot >= members_.size() || members_[slot] != &component) return;  // never added here
    members_[slot] = nullptr;
    ++holes_;
}

void ComponentRegistry::Walk::compact() {
    if (holes_ == 0) return;
    // Erasing shifts members, so the slots are renumbered below: in [A, null, C], C moves from 2
    // to 1. This must not happen during forEach, which indexes up to the count it took on entry.
    std::erase(members_, nullptr);
    holes_ = 0;
    for (std::size_t i = 0; i < members_.size(); ++i) members_[i]->*slot_ = i;
}

void ComponentRegistry::add(Component& component) {
    all_.add(component);
    if (component.frameSteps_.update) updaters_.add(component);
    if (component.frameSteps_.lateUpdate) lateUpdaters_.add(component);
}

void ComponentRegistry::remove(Component& component) {
    all_.remove(component);  // templates are never added
    updaters_.remove(component);
    lateUpdaters_.remove(component);
    if (component.startQueued_)
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), &component, static_cast<Component*>(nullptr));
}

void ComponentRegistry::queueStart(Component& component) {
    if (component.startQueued_ || component.started_) return;
    component.startQueued_ = true;
    pendingStarts_.push_back(&component);
}

void ComponentRegistry::runStarts() {
    while (!pendingStarts_.empty()) {
        // Taking the queue out leaves an empty one for components enabled during these starts; the
        // outer loop runs them in the same step, until no more are queued.
        std::vector<Component*> batch = std::exchange(pendingStarts_, {});
        for (std::size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            if (!c) continue;
            // Cleared even when the start is skipped below, so that a component disabled while
            // waiting can be queued again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->enabledCalled_) continue;
            c->started_ = true;
            c->start();
        }
    }
}

void ComponentRegistry::runUpdates() {
    updaters_.forEach([](Component& c) {
        // Tested at each visit, so a component disabled by an earlier update in this walk is
        // skipped.
        if (c.started_ && c.enabledCalled_) c.update();
    });
}

void ComponentRegistry::runLateUpdates() {
    lateUpdaters_.forEach([](Component& c) {
        if (c.started_ && c.enabledCalled_) c.lateUpdate();
    });
}

void ComponentRegistry::compact() {
    all_.compact();
    updaters_.compact();
    lateUpdaters_.compact();
}

}  // namespace eng
