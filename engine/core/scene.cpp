/*
 * Owns one scene's trees of objects and templates, from creation through copying and going live to
 * destruction. Ownership moves between vectors through release and adopt, while the name and tag
 * lists only point at objects and must be left before an object is freed. destroy merely queues a
 * request; processDestroys later passes those that are due to destroyNow. Teardown callbacks run
 * before the objects concerned are freed, and are repeated until the number of objects stops
 * growing. On a scene change, unload hands back the surviving roots with their pending destroys,
 * and takeSurvivors enters them in the next scene.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>
#include <utility>

#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"

namespace eng {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex)
    : runtime_(runtime), name_(std::move(name)), buildIndex_(buildIndex) {}

// Roots go from the back, so erasing one shifts no others.
Scene::~Scene() {
    // A scene that never went live (a discarded background load) still has registered components.
    while (!roots_.empty()) destroyNow(*roots_.back());
    while (!templates_.empty()) destroyNow(*templates_.back());
}

Object* Scene::createObject(std::string name, Object* parent) { return makeObject(std::move(name), parent, false); }

Object* Scene::createTemplate(std::string name, Object* parent) { return makeObject(std::move(name), parent, true); }

Object* Scene::makeObject(std::string name, Object* parent, bool isTemplate) {
    assert(!parent || parent->scene_ == this);
    // Anything made under a template is a template as well, even through createObject.
    const bool asTemplate = isTemplate || (parent && parent->isTemplate_);
    // Plain new, because make_unique has no access to the private constructor.
    std::unique_ptr<Object> object(new Object(*this, std::move(name), asTemplate, runtime_.nextObjectOrder()));
    Object* raw = object.get();
    raw->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    adopt(std::move(object), parent);
    if (!asTemplate) index(*raw);
    return raw;
}

Object* Scene::find(std::string_view name) const { return byName_.firstActive(name); }

Object* Scene::findWithTag(std::string_view tag) const { return byTag_.firstActive(tag); }

std::vector<Object*> Scene::findAll(std::string_view name) const { return byName_.allActive(name); }

std::vector<Object*> Scene::findGameObjectsWithTag(std::string_view tag) const { return byTag_.allActive(tag); }

Object* Scene::instantiate(const Object& original) {
    return instantiate(original, original.transform().position(), original.transform().rotation());
}

// Copies the whole subtree first, then remaps references, and only then runs callbacks, so no
// component awakes while still pointing into the original.
Object* Scene::instantiate(const Object& original, Vec3 position, Quat rotation) {
    std::vector<std::pair<const Component*, Component*>> copies;
    std::unordered_map<const Object*, Object*> objects;
    Object* root = copySubtree(original, nullptr, copies, objects);
    // The copy is a root, so its local placement is its world placement.
    root->transform_.setLocalPosition(position);
    root->transform_.setLocalRotation(rotation);

    // Complete only now: a component may refer to an object that was copied after it.
    const std::unordered_map<const Component*, Component*> components(copies.begin(), copies.end());
    ReferenceRemap remap(objects, components);
    for (auto& [from, to] : copies) to->remapReferences(remap);

    // In a scene that isn't live yet, goLive awakes the copy along with the rest.
    if (live_) {
        std::vector<Object*> subtree;
        root->collectSubtree(subtree);
        for (Object* o : subtree)
            if (o->activeInHierarchy_) o->enableComponents();
    }
    return root;
}

Object* Scene::copySubtree(const Object& original, Object* parent,
                           std::vector<std::pair<const Component*, Component*>>& components,
                           std::unordered_map<const Object*, Object*>& objects) {
    Object* copy = makeObject(original.name_, parent, false);
    // makeObject has already indexed the copy under the default tag; setTag moves it to the right
    // list.
    copy->setTag(original.tag_);
    // Written directly rather than through setActive, which could run callbacks before the
    // references are remapped.
    copy->activeSelf_ = original.activeSelf_;
    copy->activeInHierarchy_ = original.activeSelf_ && (!parent || parent->activeInHierarchy_);
    copy->transform_.setLocalPosition(original.transform_.localPosition());
    copy->transform_.setLocalRotation(original.transform_.localRotation());
    copy->transform_.setLocalScale(original.transform_.localScale());
    objects[&original] = copy;

    for (const auto& component : original.components_) {
        // Types that can't be copy constructed have no cloner. The copy goes without that
        // component, and references to it keep pointing at the original's.
        if (!component->cloner_) {
            runtime_.log().error(component->typeName() + " on '" + original.name_ + "' can't be copied");
            continue;
        }
        std::unique_ptr<Component> clone = component->cloner_(*component);
        Component* raw = clone.get();
        // Copies bypass attach, so the type data it would set is carried over here.
        raw->typeName_ = component->typeName_;
        raw->cloner_ = component->cloner_;
        raw->frameSteps_ = component->frameSteps_;
        copy->adoptComponent(std::move(clone));
        components.emplace_back(component.get(), raw);
    }
    for (const auto& child : original.children_) copySubtree(*child, copy, components, objects);
    return copy;
}

void Scene::destroy(Object* object, float delay) {
    if (!object) return;
    if (object->scene_ != this) {
        runtime_.log().error("Object '" + object->name_ + "' belongs to another scene and can't be destroyed here");
        return;
    }
    // A negative delay counts as none: at time 12, a delay of -1 is due at 12 and one of 2.5 at
    // 14.5.
    pendingDestroys_.push_back({object, runtime_.clock().time() + std::max(delay, 0.0f), nextDestroyOrder_++});
}

// Visits parents before children and leaves templates out. It walks the live vectors, so `visit`
// must not add, remove or reparent objects.
void Scene::forEachObject(const std::function<void(Object&)>& visit) const {
    std::function<void(Object&)> walk = [&](Object& o) {
        visit(o);
        for (const auto& c : o.children_) walk(*c);
    };
    for (const auto& root : roots_) walk(*root);
}

// The answer depends on parent_, so release asks before clearing it and adopt asks after setting
// it.
std::vector<std::unique_ptr<Object>>& Scene::siblingsOf(const Object& object) {
    if (object.parent_) return object.parent_->children_;
    return object.isTemplate_ ? templates_ : roots_;
}

std::unique_ptr<Object> Scene::release(Object& object) {
    auto& siblings = siblingsOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == &object; });
    assert(it != siblings.end());
    // Taken out of its slot first, so erasing the slot doesn't free the object.
    std::unique_ptr<Object> owned = std::move(*it);
    siblings.erase(it);
    object.parent_ = nullptr;
    return owned;
}

void Scene::adopt(std::unique_ptr<Object> object, Object* parent) {
    object->parent_ = parent;
    auto& siblings = siblingsOf(*object);
    siblings.push_back(std::move(object));
}

// Only for objects that aren't templates. Each call is matched by one to unindex, which keeps
// objectCount_ right.
void Scene::index(Object& object) {
    byName_.add(object.name_, object);
    byTag_.add(object.tag_, object);
    ++objectCount_;
}

void Scene::unindex(Object& object) {
    byName_.remove(object);
    byTag_.remove(object);
    --objectCount_;
}

// The object leaves its old list before the field changes. Giving it the same key again puts it
// back in the same place, since lists are ordered by creation. Templates just get the new text.
void Scene::rekey(ObjectIndex& index, std::string& field, std::string key, Object& object) {
    if (!object.isTemplate_) index.remove(object);
    field = std::move(key);
    if (!object.isTemplate_) index.add(field, object);
}

void Scene::goLive() {
    // Set before the callbacks: components they add to active objects then awake in attach, as the
    // list below won't include new objects.
    live_ = true;
    std::vector<Object*> all;
    for (const auto& root : roots_) root->collectSubtree(all);
    for (Object* o : all)
        if (o->activeInHierarchy_) o->enableComponents();
}

void Scene::destroyNow(Object& object) {
    // Callbacks may add children to the dying subtree: tear down until nothing new turns up.
    std::vector<Object*> subtree;
    // With three objects whose teardown adds a fourth, the second pass tears down four and the
    // third finds four again and stops. Components already torn down get the call again on each
    // pass.
    for (std::size_t tornDown = 0;;) {
        subtree.clear();
        object.collectSubtree(subtree);
        if (tornDown == subtree.size()) break;
        tornDown = subtree.size();
        for (Object* o : subtree)
            for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->teardown();
    }
    // Pending destroys of the subtree read as null once it is freed, and are dropped when next passed.
    for (Object* o : subtree)
        if (!o->isTemplate_) unindex(*o);
    // Freed at the end of this scope, with its children, once no list links to them.
    std::unique_ptr<Object> owned = release(object);
}

void Scene::processDestroys() {
    // Destroys asked for by the callbacks of these wait for the next frame.
    const std::uint64_t requestedBefore = nextDestroyOrder_;
    // The margin keeps a rounding error in the clock from putting a destroy off by a frame.
    const double now = runtime_.clock().time() + Clock::kEpsilon;
    const auto isDue = [&](const PendingDestroy& p) { return p.due <= now && p.order < requestedBefore; };
    // Most frames nothing is due: the list stays as it is.
    if (std::none_of(pendingDestroys_.begin(), pendingDestroys_.end(),
                     [&](const PendingDestroy& p) { return !p.object || isDue(p); }))
        return;
    // Split off before anything is destroyed, because callbacks may append to pendingDestroys_
    // while this loop runs. Their requests land in the new list.
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> waiting;
    for (PendingDestroy& p : pendingDestroys_) {
        if (!p.object) continue;
        (isDue(p) ? due : waiting).push_back(std::move(p));
    }
    pendingDestroys_ = std::move(waiting);
    // If a parent and its child are both due and the parent goes first, the child's entry reads as
    // null and is skipped.
    for (const PendingDestroy& p : due)
        if (Object* object = p.object) destroyNow(*object);
}

Scene::Survivors Scene::unload(bool keepSurvivors) {
    // Every callback runs before any object is freed, so a component may still reach the objects it
    // refers to in its onDisable and onDestroy, whichever of them goes first. They run before the
    // survivors are taken out, so a survivor one of them destroys is still destroyed, in the next scene.
    std::vector<Object*> leaving;
    for (const auto& root : roots_)
        if (!keepSurvivors || !root->survivesSceneChange_) root->collectSubtree(leaving);
    for (Object* o : leaving)
        for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->teardown();
    Survivors survivors;
    if (keepSurvivors) {
        std::unordered_set<const Object*> kept;
        // The index advances only past roots that stay: with A, B, C and B surviving, C moves into
        // slot 1 and is looked at next. Survivors keep their relative order.
        for (std::size_t i = 0; i < roots_.size();) {
            if (roots_[i]->survivesSceneChange_) {
                std::vector<Object*> subtree;
                roots_[i]->collectSubtree(subtree);
                kept.insert(subtree.begin(), subtree.end());
                // Their links belong to this scene's lists, so they must leave them before joining
                // another index.
                unindexSubtree(*roots_[i]);
                survivors.roots.push_back(std::move(roots_[i]));
                roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        // A survivor due to be destroyed later is still destroyed then, in the next scene.
        for (const PendingDestroy& p : pendingDestroys_)
            if (kept.count(p.object)) survivors.pendingDestroys.push_back(p);
        std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) { return kept.count(p.object) > 0; });
    }
    // Also tears down the templates and whatever the callbacks above added.
    destroyAll();
    return survivors;
}

void Scene::destroyAll() {
    // All at once rather than root by root: one destroy at a time would shift the roots' vector and
    // search the pending destroys for every root, quadratic in a big scene. Callbacks may add objects to
    // what is going: tear down until nothing new turns up, then free the roots in order.
    std::vector<Object*> all;
    for (std::size_t tornDown = 0;;) {
        all.clear();
        for (const auto& root : roots_) root->collectSubtree(all);
        for (const auto& original : templates_) original->collectSubtree(all);
        if (tornDown == all.size()) break;
        tornDown = all.size();
        for (Object* o : all)
            for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->teardown();
    }
    pendingDestroys_.clear();
    for (Object* o : all)
        if (!o->isTemplate_) unindex(*o);
    // The members are emptied first, so roots_ and templates_ no longer hold objects that are
    // being freed.
    std::vector<std::unique_ptr<Object>> roots = std::exchange(roots_, {});
    std::vector<std::unique_ptr<Object>> templates = std::exchange(templates_, {});
    for (auto& root : roots) root.reset();
    for (auto& original : templates) original.reset();
}

// Takes no template check, since it is called on entries of roots_ and setParent refuses to mix
// templates with other objects.
void Scene::unindexSubtree(Object& root) {
    std::vector<Object*> subtree;
    root.collectSubtree(subtree);
    for (Object* o : subtree) unindex(*o);
}

// Runs no awake or enable callbacks: survivors were not torn down and carry on as they are.
// Indexing by creation order places them ahead of newer objects with the same name.
void Scene::takeSurvivors(Survivors survivors) {
    for (auto& root : survivors.roots) {
        std::vector<Object*> subtree;
        root->collectSubtree(subtree);
        for (Object* o : subtree) {
            o->scene_ = this;
            index(*o);
        }
        roots_.push_back(std::move(root));
    }
    for (PendingDestroy& p : survivors.pendingDestroys) {
        // Order numbers count per scene. An old 40 in a scene whose counter stands at 3 would not
        // pass as due in processDestroys, so the entry gets a new number; its due time stays.
        p.order = nextDestroyOrder_++;
        pendingDestroys_.push_back(p);
    }
}

}  // namespace eng
