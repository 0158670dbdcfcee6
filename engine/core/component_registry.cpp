#include "engine/core/component_registry.h"

#include <algorithm>
#include <utility>

#include "engine/core/component.h"

namespace eng {

void ComponentRegistry::add(Component& component) {
    component.registrySlot_ = components_.size();
    components_.push_back(&component);
    ++live_;
}

void ComponentRegistry::remove(Component& component) {
    const std::size_t slot = component.registrySlot_;
    if (slot >= components_.size() || components_[slot] != &component) return;  // templates are never added
    components_[slot] = nullptr;
    --live_;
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
        std::vector<Component*> batch = std::exchange(pendingStarts_, {});
        for (std::size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->enabledCalled_) continue;
            c->started_ = true;
            c->start();
        }
    }
}

void ComponentRegistry::runUpdates() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabledCalled_) c->update();
    }
}

void ComponentRegistry::runLateUpdates() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabledCalled_) c->lateUpdate();
    }
}

void ComponentRegistry::compact() {
    if (live_ == components_.size()) return;
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registrySlot_ = i;
}

}  // namespace eng
