#pragma once

#include <string>
#include <utility>
#include <vector>

namespace plat {

/// A message's data: string keys to string values, kept in the order the sender put them in, which is
/// the order the game walks the values in.
class PushData {
public:
    using Entry = std::pair<std::string, std::string>;
    using value_type = Entry;
    using const_iterator = std::vector<Entry>::const_iterator;

    PushData() = default;
    PushData(std::initializer_list<Entry> entries);

    /// Sets a key's value; a new key goes last, an existing one keeps its place.
    void set(std::string key, std::string value);
    /// The value of `key`, or null.
    const std::string* find(const std::string& key) const;
    /// The values alone, in order (keys dropped).
    std::vector<std::string> values() const;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const PushData&) const = default;

private:
    std::vector<Entry> entries_;
};

/// One push message as the messaging service hands it over.
struct PushMessage {
    std::string sender;
    PushData data;
    /// True when the user opened the app by tapping the notification.
    bool opened = false;

    bool operator==(const PushMessage&) const = default;
};

}  // namespace plat
