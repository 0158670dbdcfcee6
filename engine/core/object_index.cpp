/*
 * Threads objects into one doubly linked list per key, using the link member the index was given.
 * Adding finds the place by creation order, and removing needs only the object's own link. Lookups
 * walk a list from its oldest object and skip inactive ones.
 */
#include "engine/core/object_index.h"

#include <cassert>

#include "engine/core/object.h"

namespace eng {

void ObjectIndex::add(const std::string& key, Object& object) {
    IndexLink& link = object.*link_;
    assert(!link.list);
    auto [it, made] = lists_.try_emplace(key);
    IndexList& list = it->second;
    // Points at the map's own copy of the key, so removal doesn't depend on the object's current
    // name.
    if (made) list.key = &it->first;

    // With orders 2, 5 and 9 listed, adding 7 passes 9 and links in between 5 and 9.
    Object* before = list.last;
    while (before && before->order() > object.order()) before = (before->*link_).prev;
    Object* after = before ? (before->*link_).next : list.first;
    link = {before, after, &list};
    (before ? (before->*link_).next : list.first) = &object;
    (after ? (after->*link_).prev : list.last) = &object;
}

void ObjectIndex::remove(Object& object) {
    IndexLink& link = object.*link_;
    IndexList* list = link.list;
    if (!list) return;
    (link.prev ? (link.prev->*link_).next : list->first) = link.next;
    (link.next ? (link.next->*link_).prev : list->last) = link.prev;
    link = {};
    // Emptied lists are dropped, so a listed key has at least one object.
    if (!list->first) lists_.erase(*list->key);
}

const IndexList* ObjectIndex::listOf(std::string_view key) const {
    auto it = lists_.find(key);
    return it == lists_.end() ? nullptr : &it->second;
}

Object* ObjectIndex::firstActive(std::string_view key) const {
    if (const IndexList* list = listOf(key))
        for (Object* o = list->first; o; o = (o->*link_).next)
            if (o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<Object*> ObjectIndex::allActive(std::string_view key) const {
    std::vector<Object*> out;
    if (const IndexList* list = listOf(key))
        for (Object* o = list->first; o; o = (o->*link_).next)
            if (o->activeInHierarchy()) out.push_back(o);
    return out;
}

}  // namespace eng
