#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/async_operation.h"
#include "engine/base/signal.h"

namespace eng {

class Runtime;
class Scene;

/// Fills a freshly made scene with its objects and components (the authored content).
using SceneBuilder = std::function<void(Scene&)>;

/// A background scene load. Progress is 0 until the scene is built, then stops at 0.9 while the switch
/// is held back (`setAllowSceneActivation(false)`); once allowed, the switch happens at the start of
/// the next frame and progress becomes 1.
class SceneLoadOperation : public AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const override { return done_; }
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void setAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool allowSceneActivation_ = true;
};

/// The build list (index, name, builder) and the active scene. Loads take effect at the start of the
/// next frame: the old scene's objects are destroyed with their callbacks (survivors move over), then
/// the new scene's objects awake.
class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    /// Appends a scene to the build list; returns its build index.
    int addScene(std::string name, SceneBuilder builder);
    int sceneCount() const { return static_cast<int>(buildList_.size()); }
    std::optional<int> indexOf(std::string_view name) const;
    /// A build index as text, or a scene name.
    std::optional<int> resolve(std::string_view indexOrName) const;

    /// Requests a switch at the start of the next frame. An unknown scene is logged and refused.
    bool loadScene(int buildIndex);
    bool loadScene(std::string_view name);
    /// Starts a background load; null (and logged) for an unknown scene.
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);

    /// The running scene; null before the first load.
    Scene* activeScene() const { return active_.get(); }
    int activeSceneIndex() const;
    std::string activeSceneName() const;

    /// Reported after every switch, once the new scene's objects have awoken.
    Signal<Scene*> sceneLoaded;

private:
    friend class Runtime;

    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        int index;
        std::shared_ptr<SceneLoadOperation> operation;  // null for a plain load
        std::unique_ptr<Scene> built;
    };

    bool checkIndex(int buildIndex) const;
    std::unique_ptr<Scene> build(int buildIndex);
    /// Frame step 1: builds and switches to a requested scene.
    void applyPending();
    void switchTo(std::unique_ptr<Scene> next);
    /// End of the run: the active scene is unloaded with callbacks.
    void unloadAll();

    Runtime& runtime_;
    std::vector<Entry> buildList_;
    std::unique_ptr<Scene> active_;
    std::optional<PendingLoad> pending_;
};

}  // namespace eng
