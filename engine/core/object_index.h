#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Object;
struct IndexList;

/// An object's place in one list of an `ObjectIndex`, kept in the object so it leaves in constant time.
struct IndexLink {
    Object* prev = nullptr;
    Object* next = nullptr;
    IndexList* list = nullptr;  // null while the object is not indexed
};

/// The objects under one key, in creation order.
struct IndexList {
    const std::string* key = nullptr;
    Object* first = nullptr;
    Object* last = nullptr;
};

/// Objects by a key (a name or a tag): each key's objects in a list threaded through the objects
/// themselves, in creation order. Adding is constant time for an object newer than those under its key
/// (every new one); an older one (a rename, a survivor of the last scene) walks back from the newest.
/// Removing is constant time.
class ObjectIndex {
public:
    /// `link` is the member of Object that holds its place in this index.
    explicit ObjectIndex(IndexLink Object::*link) : link_(link) {}
    ObjectIndex(const ObjectIndex&) = delete;
    ObjectIndex& operator=(const ObjectIndex&) = delete;

    void add(const std::string& key, Object& object);
    void remove(Object& object);

    /// The first active object under `key`; null if none.
    Object* firstActive(std::string_view key) const;
    /// Every active object under `key`, in creation order.
    std::vector<Object*> allActive(std::string_view key) const;

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    const IndexList* listOf(std::string_view key) const;

    IndexLink Object::*link_;
    // Node-based: the lists stay where they are while other keys come and go.
    std::unordered_map<std::string, IndexList, StringHash, std::equal_to<>> lists_;
};

}  // namespace eng
