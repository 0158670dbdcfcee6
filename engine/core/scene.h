#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/object_index.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

class Runtime;

/// One loaded scene: owns its objects and templates, finds them through name and tag indexes, copies
/// templates and destroys objects at the end of the frame.
///
/// A scene is first built (objects and components made, no callbacks), then goes live: every active
/// object's components awake (and are enabled) before any of them starts.
class Scene {
public:
    Scene(Runtime& runtime, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Runtime& runtime() const { return runtime_; }
    /// False while the scene is being built, true once its objects have awoken.
    bool isLive() const { return live_; }

    /// Makes an active object, as the last child of `parent` or as the last root.
    Object* createObject(std::string name, Object* parent = nullptr);
    /// Makes an original for `instantiate`: kept apart from the live objects, never found or awoken.
    Object* createTemplate(std::string name, Object* parent = nullptr);

    /// The first active object with this name, in creation order; null if none.
    Object* find(std::string_view name) const;
    /// Every active object with this name, in creation order.
    std::vector<Object*> findAll(std::string_view name) const;
    /// The first active object with this tag, in creation order; null if none.
    Object* findWithTag(std::string_view tag) const;
    /// Every active object with this tag, in creation order.
    std::vector<Object*> findGameObjectsWithTag(std::string_view tag) const;

    /// Copies `original` with its subtree, components and field values as a new root at the given world
    /// placement. References between parts of the copied subtree point into the copy; others are kept.
    Object* instantiate(const Object& original, Vec3 position, Quat rotation);
    Object* instantiate(const Object& original);

    /// Destroys the object with its subtree at the end of the frame in which `delay` seconds of game
    /// time have passed (0: this frame). Its components get onDisable and onDestroy first.
    void destroy(Object* object, float delay = 0);

    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    /// Visits every live object depth first: roots in order, each followed by its children.
    void forEachObject(const std::function<void(Object&)>& visit) const;
    std::size_t objectCount() const { return objectCount_; }

private:
    friend class Object;
    friend class SceneManager;
    friend class Runtime;

    struct PendingDestroy {
        Ref<Object> object;  // null once the object has gone with an earlier destroy
        double due;
        std::uint64_t order;
    };

    Object* makeObject(std::string name, Object* parent, bool isTemplate);
    Object* copySubtree(const Object& original, Object* parent,
                        std::vector<std::pair<const Component*, Component*>>& components,
                        std::unordered_map<const Object*, Object*>& objects);
    std::vector<std::unique_ptr<Object>>& siblingsOf(const Object& object);
    std::unique_ptr<Object> release(Object& object);
    void adopt(std::unique_ptr<Object> object, Object* parent);

    void index(Object& object);
    void unindex(Object& object);
    /// Sets an object's name or tag (`field`) to `key`, keeping the index in step (templates have none).
    static void rekey(ObjectIndex& index, std::string& field, std::string key, Object& object);

    /// Awakes and enables the active objects of a freshly built scene.
    void goLive();
    /// Destroys an object and its subtree now, with callbacks.
    void destroyNow(Object& object);
    /// End-of-frame step: destroys what is due.
    void processDestroys();
    /// What moves from one scene to the next: the surviving roots and their pending destroys.
    struct Survivors {
        std::vector<std::unique_ptr<Object>> roots;
        std::vector<PendingDestroy> pendingDestroys;
    };
    /// Scene change: every object is destroyed with callbacks, except (when kept) the surviving roots,
    /// which are handed back for the next scene.
    Survivors unload(bool keepSurvivors);
    /// Destroys every object and template now, with callbacks, in time linear in their number.
    void destroyAll();
    void unindexSubtree(Object& root);
    void takeSurvivors(Survivors survivors);

    Runtime& runtime_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<std::unique_ptr<Object>> templates_;
    ObjectIndex byName_{&Object::nameLink_};
    ObjectIndex byTag_{&Object::tagLink_};
    std::size_t objectCount_ = 0;
    std::vector<PendingDestroy> pendingDestroys_;
    std::uint64_t nextDestroyOrder_ = 0;
};

}  // namespace eng
