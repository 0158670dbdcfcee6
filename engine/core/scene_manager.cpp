#include "engine/core/scene_manager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace eng {

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {}

SceneManager::~SceneManager() = default;

int SceneManager::addScene(std::string name, SceneBuilder builder) {
    buildList_.push_back({std::move(name), std::move(builder)});
    return sceneCount() - 1;
}

std::optional<int> SceneManager::indexOf(std::string_view name) const {
    auto it = std::find_if(buildList_.begin(), buildList_.end(), [&](const Entry& e) { return e.name == name; });
    if (it == buildList_.end()) return std::nullopt;
    return static_cast<int>(it - buildList_.begin());
}

std::optional<int> SceneManager::resolve(std::string_view indexOrName) const {
    int index = 0;
    const char* end = indexOrName.data() + indexOrName.size();
    auto [ptr, ec] = std::from_chars(indexOrName.data(), end, index);
    if (ec == std::errc() && ptr == end && !indexOrName.empty()) {
        if (index >= 0 && index < sceneCount()) return index;
        return std::nullopt;
    }
    return indexOf(indexOrName);
}

bool SceneManager::checkIndex(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < sceneCount()) return true;
    runtime_.log().error("Scene with build index " + std::to_string(buildIndex) +
                         " couldn't be loaded: the build list has " + std::to_string(sceneCount()) + " scenes");
    return false;
}

bool SceneManager::loadScene(int buildIndex) {
    if (!checkIndex(buildIndex)) return false;
    pending_ = PendingLoad{buildIndex, nullptr, nullptr};
    return true;
}

bool SceneManager::loadScene(std::string_view name) {
    const std::optional<int> index = indexOf(name);
    if (!index) {
        runtime_.log().error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build list");
        return false;
    }
    return loadScene(*index);
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(int buildIndex) {
    if (!checkIndex(buildIndex)) return nullptr;
    auto operation = std::make_shared<SceneLoadOperation>();
    pending_ = PendingLoad{buildIndex, operation, nullptr};
    return operation;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(std::string_view name) {
    const std::optional<int> index = indexOf(name);
    if (!index) {
        runtime_.log().error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build list");
        return nullptr;
    }
    return loadSceneAsync(*index);
}

int SceneManager::activeSceneIndex() const { return active_ ? active_->buildIndex() : -1; }

std::string SceneManager::activeSceneName() const { return active_ ? active_->name() : std::string(); }

std::unique_ptr<Scene> SceneManager::build(int buildIndex) {
    const Entry& entry = buildList_[static_cast<std::size_t>(buildIndex)];
    auto scene = std::make_unique<Scene>(runtime_, entry.name, buildIndex);
    entry.builder(*scene);
    return scene;
}

void SceneManager::applyPending() {
    if (!pending_) return;
    if (!pending_->built) {
        pending_->built = build(pending_->index);
        if (pending_->operation) pending_->operation->progress_ = 0.9f;
    }
    if (pending_->operation && !pending_->operation->allowSceneActivation_) return;

    PendingLoad load = std::move(*pending_);
    pending_.reset();
    switchTo(std::move(load.built));
    if (load.operation) {
        load.operation->progress_ = 1.0f;
        load.operation->done_ = true;
    }
}

void SceneManager::switchTo(std::unique_ptr<Scene> next) {
    Scene::Survivors survivors;
    if (active_) {
        survivors = active_->unload(true);
        active_.reset();
    }
    active_ = std::move(next);
    active_->takeSurvivors(std::move(survivors));
    runtime_.components().compact();
    active_->goLive();
    sceneLoaded.emit(active_.get());
}

void SceneManager::unloadAll() {
    pending_.reset();
    if (active_) active_->unload(false);
    active_.reset();
}

}  // namespace eng
